#include "app/window/Launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "app/pages/InputTablePresenter.h"
#include "app/pages/PageBinder.h"
#include "app/widgets/Dialogs.h"
#include "app/widgets/QtText.h"
#include "app/window/UnitPlot.h"
#include "common/Errors.h"
#include "inputs/Settings.h"

#ifndef VANTREL_VERSION
#error "VANTREL_VERSION is set by the build (the project's version)"
#endif
#ifndef VANTREL_INSTALL_BINDIR
#error "VANTREL_INSTALL_BINDIR is set by the build (the installation's folder of programs, absolute)"
#endif

namespace vantrel::app {

const char* const kLaunchUsage =
    "Usage: vantrel [-h | --help | --version] [INPUTS_FILE]\n"
    "\n"
    "Opens Vantrel's window, which computes and plots the speed profile of a\n"
    "train run over a route of sections.  With INPUTS_FILE (a table saved by\n"
    "\"Save inputs\"), the input table starts with that file's rows, as \"Load\n"
    "inputs\" loads them; a file that is missing or cannot be read is reported\n"
    "and the table starts empty.\n"
    "\n"
    "Options:\n"
    "  -h, --help   show this text and exit\n"
    "  --version    show the version and exit\n"
    "  --           every argument after it is a file name\n"
    "\n"
    "Qt's own options (-style NAME, -platform NAME, ...) are understood too.\n"
    "\n"
    "Exit status: 0 when the window was closed normally (and for --help and\n"
    "--version); 2 for a usage error.\n";

LaunchRequest ParseLaunchArguments(const std::vector<std::string>& args) {
    LaunchRequest request;
    bool help = false;
    bool version = false;
    bool onlyFiles = false;
    std::vector<std::string> files;
    std::string error;
    for (const std::string& a : args) {
        if (!onlyFiles && a == "--") {
            // From here on even "--help" or "-x.txt" is taken as a file name; only an empty
            // argument is still refused.
            onlyFiles = true;
        } else if (!onlyFiles && (a == "--help" || a == "-h")) {
            help = true;
        } else if (!onlyFiles && a == "--version") {
            version = true;
        } else if (!onlyFiles && a.size() > 1 && a[0] == '-') {
            // Only the first error is kept. A lone "-" is one character long, so it counts as a
            // file name.
            if (error.empty()) error = "unknown option " + a;
        } else if (a.empty()) {
            // Refused because an empty inputsFile means that no file was given, and the argument
            // would vanish unnoticed.
            if (error.empty()) error = "an empty file name";
        } else {
            files.push_back(a);
        }
    }
    // The questions are answered whatever else the line holds: before the
    // application exists, Qt's options are still in it.
    if (help) {
        // Help wins when both questions are asked.
        request.kind = LaunchRequest::Kind::Help;
    } else if (version) {
        request.kind = LaunchRequest::Kind::Version;
    } else if (!error.empty() || files.size() > 1) {
        request.kind = LaunchRequest::Kind::UsageError;
        request.error = !error.empty() ? error : "more than one inputs file given";
    } else if (!files.empty()) {
        request.inputsFile = files.front();
    }
    return request;
}

std::string VersionText() { return std::string("vantrel ") + VANTREL_VERSION; }

namespace {

// The options Qt's application takes out of the command line (QGuiApplication,
// its X11 platform and QApplication), with "-name value" or "-name=value" for
// those that take a value.  Qt accepts them with one dash or two.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "name", "visual", "ncols", "cmap",
    "style", "stylesheet", "qmljsdebugger"};
constexpr const char* kQtSwitches[] = {"reverse", "nograb", "dograb", "widgetcount", "sync"};

}  // namespace

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        std::string_view name = a;
        if (name.size() > 2 && name.substr(0, 2) == "--") name.remove_prefix(2);
        else if (name.size() > 1 && name[0] == '-') name.remove_prefix(1);
        else name = {};
        const std::size_t eq = name.find('=');
        const std::string_view bare = name.substr(0, eq);
        bool taken = false;
        for (const char* option : kQtOptionsWithValue) {
            if (bare != option) continue;
            taken = true;
            // "-style NAME": the value is the next argument.
            if (eq == std::string_view::npos && i + 1 < args.size()) ++i;
        }
        for (const char* option : kQtSwitches) taken = taken || (eq == std::string_view::npos && bare == option);
        if (!taken) rest.push_back(a);
    }
    return rest;
}

std::optional<int> AnswerBeforeWindow(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const LaunchRequest request = ParseLaunchArguments(args);
    if (request.kind == LaunchRequest::Kind::Version) {
        std::printf("%s\n", VersionText().c_str());
    } else if (request.kind == LaunchRequest::Kind::Help) {
        std::fputs(kLaunchUsage, stdout);
    } else if (request.kind == LaunchRequest::Kind::UsageError) {
        // Qt's options are still on the line: an error that remains without
        // them is one whatever Qt would take, and is told before Qt looks for
        // a display (which it would abort without).
        const LaunchRequest own = ParseLaunchArguments(WithoutQtOptions(args));
        if (own.kind != LaunchRequest::Kind::UsageError) return std::nullopt;
        std::fprintf(stderr, "vantrel: %s\n\n%s", own.error.c_str(), kLaunchUsage);
        return 2;
    } else {
        return std::nullopt;
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

QString InstallBindir() { return QStringLiteral(VANTREL_INSTALL_BINDIR); }

namespace {

// The folder's path with symbolic links resolved where it exists.
QString CanonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

}  // namespace

bool IsInstalledExecutable(const QString& executablePath, const QString& installBindir) {
    if (installBindir.isEmpty() || !QDir::isAbsolutePath(installBindir)) return false;
    return CanonicalFolder(QFileInfo(executablePath).absolutePath()) == CanonicalFolder(installBindir);
}

QString UserConfigSettingsPath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (config.isEmpty()) return {};
    QDir().mkpath(config);
    return QDir(config).filePath(QStringLiteral("vantrel.ini"));
}

bool StartedWithoutTerminal() {
    // One terminal among the three is enough for false, so a shell start with only its output
    // redirected still counts as a shell start.
    return isatty(STDIN_FILENO) == 0 && isatty(STDOUT_FILENO) == 0 && isatty(STDERR_FILENO) == 0;
}

bool EnterDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder already exists.
    if (documents.isEmpty() || !QDir().mkpath(documents)) return false;
    return QDir::setCurrent(documents);
}

LaunchPlan PrepareLaunch(const QStringList& arguments) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(ToStd(arguments.at(i)));
    const LaunchRequest request = ParseLaunchArguments(args);
    LaunchPlan plan;
    if (request.kind == LaunchRequest::Kind::UsageError) {
        std::fprintf(stderr, "vantrel: %s\n\n%s", request.error.c_str(), kLaunchUsage);
        plan.exitStatus = 2;
        return plan;
    }
    if (request.kind != LaunchRequest::Kind::Window) {
        // Answered before the application was created; nothing to open.
        plan.exitStatus = 0;
        return plan;
    }
    // The file is named relative to the folder the program was started in.
    if (!request.inputsFile.empty()) plan.inputsFile = QFileInfo(ToQ(request.inputsFile)).absoluteFilePath();
    // Must follow the step that makes the file's path absolute; after the change of folder, a
    // relative name would resolve against the documents folder.
    if (IsInstalledExecutable(QCoreApplication::applicationFilePath()) && StartedWithoutTerminal())
        EnterDocumentsFolder();
    return plan;
}

QString SettingsPathForExecutable(const QString& executablePath, const QString& installBindir) {
    const QString besideExecutable = ToQ(SettingsPathFor(ToStd(executablePath)));
    // A settings file beside the program is its own, wherever it is.
    if (QFileInfo::exists(besideExecutable)) return besideExecutable;
    // An installed program never writes into its installation.
    const QFileInfo folder(QFileInfo(besideExecutable).absolutePath());
    if (!IsInstalledExecutable(executablePath, installBindir) && folder.isDir() && folder.isWritable())
        return besideExecutable;
    const QString config = UserConfigSettingsPath();
    return config.isEmpty() ? besideExecutable : config;
}

QString DefaultSettingsPath() { return SettingsPathForExecutable(QCoreApplication::applicationFilePath()); }

// The form's TableLogic() must already be set, because it is dereferenced at once.
void OpenInputsFile(TForm2& form, const QString& path) {
    // The table shows the file or nothing: not the last table of "inputs.txt",
    // which closing will not replace without asking.
    InputTablePresenter& table = *form.TableLogic();
    HandlerGuard(form.Dialogs()).Run(
        [&table, &path] { table.StartWithFile(path, QString::fromLatin1(TForm2::kInputsFile)); });
}

}  // namespace vantrel::app
