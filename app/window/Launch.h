#pragma once
// What happens before the main window opens: the command line ("--version",
// "--help", an inputs file to open), and where the program keeps its files
// when it is installed (settings in the user's configuration folder, and the
// documents folder as working folder when started from the desktop menu).

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::app {

class TForm2;

// What the command line asks of the program.
struct LaunchRequest {
    enum class Kind { Window, Version, Help, UsageError };
    Kind kind = Kind::Window;
    // The inputs file to open at start; empty: none.
    std::string inputsFile;
    // The usage error's text.
    std::string error;
};

// Parses the arguments after the program's name.  Qt's own options ("-style",
// "-platform", ...) must be taken out first; after "--" every argument is a
// file name.
LaunchRequest ParseLaunchArguments(const std::vector<std::string>& args);

// "vantrel 1.0": the program's name and version, one line.
std::string VersionText();
// The text "vantrel --help" prints.
extern const char* const kLaunchUsage;

// The arguments without Qt's own options and their values ("-platform X",
// "-style=fusion", "-reverse", ...), as the application would leave them.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args);

// Answers "--version" and "--help" on standard output, and a usage error
// that remains once Qt's options are taken out (an unknown option, two
// files) on standard error with the status 2, without touching the window
// system, so they work without a display.  Returns the exit status, or
// nothing when the program goes on to open its window.
std::optional<int> AnswerBeforeWindow(int argc, char** argv);

// The folder of programs of the installation this program was built for
// (the configured prefix's bindir, e.g. /usr/bin for the package).
QString InstallBindir();

// True for an executable that sits in `installBindir` itself (symbolic links
// and "." or ".." resolved): an installed program, which never writes
// beside itself.  A folder that is merely named "bin" (a build into
// build/bin, an unpacked copy) is no installation.
bool IsInstalledExecutable(const QString& executablePath, const QString& installBindir = InstallBindir());

// "vantrel.ini" in the user's configuration folder (~/.config/Vantrel),
// the folder created if missing; empty when there is no such folder.
QString UserConfigSettingsPath();

// The settings file of the executable at `executablePath`: its path with
// ".ini" whenever that file exists; otherwise, when the executable is
// installed (see IsInstalledExecutable) or its folder cannot be written,
// "vantrel.ini" in the user's configuration folder (created if missing);
// otherwise again the path beside the executable.
QString SettingsPathForExecutable(const QString& executablePath, const QString& installBindir = InstallBindir());

// SettingsPathForExecutable of this program.
QString DefaultSettingsPath();

// True when none of standard input, output and error is a terminal: the
// program was started by the desktop (its menu, a file manager), not from a
// shell.
bool StartedWithoutTerminal();

// Makes the user's documents folder the working folder, creating it when it
// is missing.  False (the working folder unchanged) when that fails.
bool EnterDocumentsFolder();

// The command line once the application exists (QCoreApplication::arguments,
// Qt's options taken out).  A usage error is printed on standard error and
// gives the exit status 2; otherwise the inputs file to open, as an absolute
// path, and for an installed program started from the menu the documents
// folder becomes the working folder.
struct LaunchPlan {
    std::optional<int> exitStatus;
    QString inputsFile;
};
LaunchPlan PrepareLaunch(const QStringList& arguments);

// Reads the inputs file into the table as "Load inputs" does.  A file that is
// missing or cannot be read is reported with the message "Load inputs" gives
// and leaves the table empty.
void OpenInputsFile(TForm2& form, const QString& path);

}  // namespace vantrel::app
