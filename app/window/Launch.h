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

// Answers "--version" and "--help" on standard output without touching the
// window system, so they work without a display.  Returns the exit status,
// or nothing when the program goes on to open its window.
std::optional<int> AnswerBeforeWindow(int argc, char** argv);

// True for an executable that sits in the "bin" folder of an installation
// prefix (/usr/bin/vantrel, /usr/local/bin/vantrel, ~/.local/bin/vantrel):
// such a program never writes beside itself.  False in a build folder.
bool IsInstalledExecutable(const QString& executablePath);

// "vantrel.ini" in the user's configuration folder (~/.config/Vantrel),
// the folder created if missing; empty when there is no such folder.
QString UserConfigSettingsPath();

// The settings file: the executable's path with ".ini"; for an installed
// executable (see IsInstalledExecutable), or when the executable's folder
// cannot be written, "vantrel.ini" in the user's configuration folder
// (created if missing).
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
