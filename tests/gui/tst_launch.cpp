// The program's start: its command line, where an installed program keeps
// its settings and working folder, the inputs file named on the command line,
// and the window's icon.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "app/widgets/Dialogs.h"
#include "app/window/Launch.h"
#include "app/window/WindowGeometry.h"
#include "app/widgets/Pictures.h"
#include "inputs/IniFile.h"
#include "tests/gui/GuiTestSupport.h"

using namespace guitest;
using vantrel::app::LaunchRequest;

// Checks how the program starts, from pure functions on argument lists and paths up to whole
// windows and child processes. Most cases hand a function its input and compare the returned kind,
// path or plan, while some run a built executable and judge its exit status and output. Tests that
// touch files work in temporary folders, point environment variables there for their own length,
// and drive windows through scripted dialogs, so answers must be queued before the call that asks.
// The declaration lets the launch kind travel through Qt Test's data tables, which store their
// cells as metatypes.
Q_DECLARE_METATYPE(LaunchRequest::Kind)

namespace {

// Sets an environment variable for the object's life.
class ScopedEnv {
public:
    // The old state is captured in the initializer list, before the body overwrites the variable.
    // Whether it was set is kept apart from its value, because an empty value and an unset
    // variable both read back as an empty array.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name_, value);
    }
    // A variable that was not set before is removed again instead of being left empty. As this
    // runs on scope exit, it also happens when a failed QVERIFY or QCOMPARE returns from the test
    // early.
    ~ScopedEnv() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests here pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The macro is a string literal that the compiler joins to the rest, so the path points into the
// source tree and does not depend on the working folder.
const QString kExampleRoute = QStringLiteral(VANTREL_SOURCE_DIR "/examples/suburban-route.txt");

}  // namespace

// Qt Test finds the tests through the private slots. A slot ending in "_data" fills a table for
// the slot of the same name without the ending, which then runs once per row and reads its cells
// with QFETCH by column name, so the names and types must match in both.
class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(vantrel::app::ApplicationTitle()); }

    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<LaunchRequest::Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        using K = LaunchRequest::Kind;
        QTest::newRow("nothing") << QStringList{} << K::Window << "" << "";
        QTest::newRow("a file") << QStringList{"route.txt"} << K::Window << "route.txt" << "";
        QTest::newRow("version") << QStringList{"--version"} << K::Version << "" << "";
        QTest::newRow("help") << QStringList{"--help"} << K::Help << "" << "";
        QTest::newRow("short help") << QStringList{"-h"} << K::Help << "" << "";
        QTest::newRow("help wins over version") << QStringList{"--version", "--help"} << K::Help << "" << "";
        // Before the application exists Qt's options are still on the line.
        QTest::newRow("version among Qt options")
            << QStringList{"-platform", "offscreen", "route.txt", "--version"} << K::Version << "" << "";
        // A usage error leaves the file name empty even though "route.txt" is on the line, so
        // callers must look at the kind first and not at the file.
        QTest::newRow("unknown option") << QStringList{"--bogus", "route.txt"} << K::UsageError << ""
                                        << "unknown option --bogus";
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << K::UsageError << ""
                                   << "more than one inputs file given";
        // An empty argument is an error because an empty file name already means that no file was
        // given, as in the row "nothing".
        QTest::newRow("empty name") << QStringList{""} << K::UsageError << "" << "an empty file name";
        // After "--" an argument is a file name even if it looks like an option: here "--help"
        // opens a window on a file of that name and shows no help.
        QTest::newRow("file after --") << QStringList{"--", "--help"} << K::Window << "--help" << "";
        QTest::newRow("a lone dash is a file") << QStringList{"-"} << K::Window << "-" << "";
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(LaunchRequest::Kind, kind);
        QFETCH(QString, file);
        QFETCH(QString, error);
        std::vector<std::string> argv;
        for (const QString& a : args) argv.push_back(a.toStdString());
        const LaunchRequest request = vantrel::app::ParseLaunchArguments(argv);
        QCOMPARE(request.kind, kind);
        QCOMPARE(QString::fromStdString(request.inputsFile), file);
        QCOMPARE(QString::fromStdString(request.error), error);
    }

    void qtOptionsAreTakenOutBeforeTheApplication_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("rest");
        QTest::newRow("none") << QStringList{"route.txt"} << QStringList{"route.txt"};
        // Both ways of giving a value are covered: "-platform" takes the next argument with it,
        // while "-style=fusion" carries its value and takes only itself. Four arguments thus
        // shrink to "route.txt".
        QTest::newRow("with values") << QStringList{"-platform", "offscreen", "-style=fusion", "route.txt"}
                                     << QStringList{"route.txt"};
        // Qt's options are recognised with two dashes too. The unknown "--bogus" must stay, so
        // that the parser can still report it.
        QTest::newRow("two dashes") << QStringList{"--style", "fusion", "--reverse", "--bogus"}
                                    << QStringList{"--bogus"};
        // If a switch were treated as an option with a value, it would swallow the file name that
        // follows it.
        QTest::newRow("a switch takes no value") << QStringList{"-reverse", "route.txt"} << QStringList{"route.txt"};
        QTest::newRow("ours stay") << QStringList{"-h", "--version", "-"} << QStringList{"-h", "--version", "-"};
        // The "--" itself stays in the result. Without it, a parser reading the remaining
        // arguments would take "-style" for an option instead of a file name.
        QTest::newRow("after --") << QStringList{"--", "-style", "x"} << QStringList{"--", "-style", "x"};
        // An option that lacks its value is still removed, and the search for the value must stop
        // at the end of the list.
        QTest::newRow("a value at the end") << QStringList{"-platform"} << QStringList{};
    }
    void qtOptionsAreTakenOutBeforeTheApplication() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, rest);
        std::vector<std::string> argv;
        for (const QString& a : args) argv.push_back(a.toStdString());
        QStringList left;
        for (const std::string& a : vantrel::app::WithoutQtOptions(argv)) left << QString::fromStdString(a);
        QCOMPARE(left, rest);
    }

    // The program answers its command line without a display: the help, the
    // version and a usage error, with their exit statuses.
    void commandLineIsAnsweredWithoutADisplay_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // a text standard output holds
        QTest::addColumn<QString>("err");  // a text standard error holds
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: vantrel" << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "-h, --help" << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "vantrel " << "";
        QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << "" << "vantrel: unknown option --bogus";
        // Asking for "xcb" with no display would make a Qt application fail at its creation, so
        // this row passes only if the command line is answered before that point.
        QTest::newRow("--bogus among Qt options") << QStringList{"-platform", "xcb", "--bogus"} << 2 << ""
                                                  << "vantrel: unknown option --bogus";
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << 2 << ""
                                   << "vantrel: more than one inputs file given";
    }
    void commandLineIsAnsweredWithoutADisplay() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes as well as the display variables; otherwise a platform chosen for
        // the test run would be inherited and hide a program that starts its window system too
        // early.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VANTREL_WINDOW_PATH), args);
        // This is false both for a program that could not be started and for one still running
        // after 30 seconds, for instance because it opened a window instead of answering.
        QVERIFY(program.waitForFinished(30000));
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // The exit code has meaning only after a normal exit, so a crash is ruled out before the
        // code is compared.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == status, qPrintable(QString::number(program.exitCode()) + ": " + stdErr));
        // Every string contains the empty string, so a row with an empty "out" or "err" places no
        // demand on that stream; it does not say that the stream is empty.
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        if (status == 2) QVERIFY2(stdErr.contains(QStringLiteral("Usage: vantrel")), qPrintable(stdErr));
    }

    void installedExecutableIsTheInstallationsOwn_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bindir");
        QTest::addColumn<bool>("installed");
        QTest::newRow("/usr/bin") << "/usr/bin/vantrel" << "/usr/bin" << true;
        QTest::newRow("/usr/local/bin") << "/usr/local/bin/vantrel" << "/usr/local/bin" << true;
        QTest::newRow("~/.local/bin") << "/home/user/.local/bin/vantrel" << "/home/user/.local/bin" << true;
        // The path is resolved before its folder is compared: "/usr/bin/../bin" becomes
        // "/usr/bin", which equals the configured folder.
        QTest::newRow("dots resolved") << "/usr/bin/../bin/vantrel" << "/usr/bin" << true;
        QTest::newRow("another prefix's bin") << "/usr/local/bin/vantrel" << "/usr/bin" << false;
        QTest::newRow("a temporary prefix") << "/tmp/prefix/bin/vantrel-cli" << "/usr/local/bin" << false;
        QTest::newRow("a build into bin") << "/home/user/vantrel/build/bin/vantrel" << "/usr/local/bin" << false;
        QTest::newRow("build folder") << "/home/user/vantrel/build/app/vantrel" << "/usr/local/bin" << false;
        // The rows from here on guard against looser matches: a folder name that merely ends in
        // "bin", a "bin" higher up in the path, and an empty configured folder, which must match
        // nothing.
        QTest::newRow("folder ending in bin") << "/opt/cabin/vantrel" << "/opt/cabin/bin" << false;
        QTest::newRow("bin further up") << "/usr/bin/tools/vantrel" << "/usr/bin" << false;
        QTest::newRow("no bindir") << "/usr/bin/vantrel" << "" << false;
    }
    void installedExecutableIsTheInstallationsOwn() {
        QFETCH(QString, path);
        QFETCH(QString, bindir);
        QFETCH(bool, installed);
        QCOMPARE(vantrel::app::IsInstalledExecutable(path, bindir), installed);
    }

    // Ties the built-in folder to the one the build was configured with. The call without a folder
    // must use that same one, so a "vantrel" directly inside it counts as installed.
    void installationFolderIsTheConfiguredOne() {
        QCOMPARE(vantrel::app::InstallBindir(), QStringLiteral(VANTREL_INSTALL_FULL_BINDIR));
        QVERIFY(vantrel::app::IsInstalledExecutable(QStringLiteral(VANTREL_INSTALL_FULL_BINDIR "/vantrel")));
    }

    // This holds as long as the test is run from the build folder; a test program placed in the
    // configured folder of programs would fail here.
    void testProgramIsNotInstalled() {
        // The build folder keeps the settings beside the executable.
        QVERIFY(!vantrel::app::IsInstalledExecutable(QCoreApplication::applicationFilePath()));
    }

    // Where the settings are: beside the executable whenever a file is there;
    // otherwise in the user's folder for the installation's own folder of
    // programs (and a folder that cannot be written), else beside it.
    void settingsFileOfAnExecutable_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("isBindir");
        QTest::addColumn<bool>("iniBeside");
        QTest::addColumn<bool>("beside");
        QTest::newRow("a folder named bin, a file beside") << "copy/bin" << false << true << true;
        QTest::newRow("a folder named bin, no file") << "copy/bin" << false << false << true;
        QTest::newRow("a build folder, no file") << "build/app" << false << false << true;
        QTest::newRow("the installation's bin, a file beside") << "prefix/bin" << true << true << true;
        // The only row that expects the user's folder: the executable lies in the installation's
        // folder and no settings file is beside it. The row above differs only in having that
        // file, which shows that the file beside wins over the folder.
        QTest::newRow("the installation's bin, no file") << "prefix/bin" << true << false << false;
    }
    void settingsFileOfAnExecutable() {
        QFETCH(QString, folder);
        QFETCH(bool, isBindir);
        QFETCH(bool, iniBeside);
        QFETCH(bool, beside);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Keeps the test away from the real settings of whoever runs it. It is declared after the
        // temporary folder and so destroyed first, which means the variable never names a folder
        // already removed.
        const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        QVERIFY(QDir(root.path()).mkpath(folder));
        const QString executable = root.filePath(folder + QStringLiteral("/vantrel"));
        WriteText(executable, "#!/bin/sh\n");
        if (iniBeside) WriteText(executable + QStringLiteral(".ini"), "[Generic]\r\nTitle=beside\r\n");
        // When the folder is not the installation's, another path under the same root plays that
        // part. It is never created, so the decision cannot depend on its existence.
        const QString bindir = isBindir ? root.filePath(folder) : root.filePath(QStringLiteral("usr/bin"));
        const QString expected =
            beside ? executable + QStringLiteral(".ini") : root.filePath(QStringLiteral("config/Vantrel/vantrel.ini"));
        QCOMPARE(vantrel::app::SettingsPathForExecutable(executable, bindir), expected);
    }

    void settingsOfAFolderThatCannotBeWrittenGoToTheUsersFolder() {
        // Permission bits do not stop root from writing, so the folder below would still count as
        // writable and the expected path would be wrong.
        if (geteuid() == 0) QSKIP("every folder can be written as root");
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("ro")));
        const QString executable = root.filePath(QStringLiteral("ro/vantrel"));
        WriteText(executable, "#!/bin/sh\n");
        // The executable is written before this, as no file can be added afterwards. Read and
        // execute stay on, so the folder can still be listed and entered and only writing is
        // refused.
        QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner));
        // The folder must be writable again before the temporary folder is cleaned up, since
        // deleting a file needs write permission on its folder. The guard is declared after the
        // root and so runs first, also when the comparison below fails and returns.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(root.filePath(QStringLiteral("ro")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QCOMPARE(vantrel::app::SettingsPathForExecutable(executable, QStringLiteral("/usr/bin")),
                 root.filePath(QStringLiteral("config/Vantrel/vantrel.ini")));
    }

    // A copy of the window in a folder named "bin" with a "vantrel.ini"
    // beside it reads that file, not the user's.
    void copyOfTheWindowInABinFolderReadsTheFileBesideIt() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("unpacked/bin")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("work")));
        const QString copy = root.filePath(QStringLiteral("unpacked/bin/vantrel"));
        // The copy is named "vantrel", so the settings file expected beside it is "vantrel.ini"
        // whatever the probe's own name is. QFile::copy carries over the permissions, which keeps
        // the copy executable.
        QVERIFY(QFile::copy(QStringLiteral(VANTREL_SETTINGS_PROBE), copy));
        WriteText(copy + QStringLiteral(".ini"), "[Generic]\r\nTitle=Beside the copy\r\n");
        // The user's own settings, which the copy must not read.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("config/Vantrel")));
        WriteText(root.filePath(QStringLiteral("config/Vantrel/vantrel.ini")), "[Generic]\r\nTitle=The user's\r\n");

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable is set for the child alone, so this process needs no ScopedEnv here.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        probe.setProcessEnvironment(env);
        // The child starts in a third folder, so finding the right file shows that it was looked
        // up from the executable's place and not from the working folder.
        probe.setWorkingDirectory(root.filePath(QStringLiteral("work")));
        probe.start(copy, {});
        QVERIFY2(probe.waitForFinished(60000), "the copy did not end");
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());
        const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
        // The probe prints the settings path on its first line and the title it read on the
        // second. The size is checked first because reading past the end of the list would abort
        // the whole test program.
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.at(0), copy + QStringLiteral(".ini"));
        QCOMPARE(lines.at(1), QStringLiteral("Beside the copy"));
    }

    void userConfigSettingsFolderIsCreated() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        QCOMPARE(vantrel::app::UserConfigSettingsPath(), home.filePath(QStringLiteral("config/Vantrel/vantrel.ini")));
        // Asking for the path is what makes the folder: neither "config" nor "Vantrel" existed
        // before the call above.
        QVERIFY(QFileInfo(home.filePath(QStringLiteral("config/Vantrel"))).isDir());
    }

    void documentsFolderIsCreatedAndEntered() {
        TempWorkDir work;
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // No user-dirs.dirs: the documents folder is ~/Documents.
        const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
        QVERIFY(vantrel::app::EnterDocumentsFolder());
        QCOMPARE(QDir::currentPath(), home.filePath(QStringLiteral("Documents")));
        // Entered again when it exists.
        QDir::setCurrent(work.Path());
        QVERIFY(vantrel::app::EnterDocumentsFolder());
        QCOMPARE(QDir::currentPath(), home.filePath(QStringLiteral("Documents")));
    }

    void documentsFolderThatCannotBeMadeLeavesTheWorkingFolder() {
        TempWorkDir work;
        QTemporaryDir home;
        QVERIFY(home.isValid());
        WriteText(home.filePath(QStringLiteral("file")), "not a folder");
        const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        // The home is a plain file, so no "Documents" can be made below it. Unlike taking away
        // permissions, this also fails for root, and the test needs no skip.
        const ScopedEnv homeEnv("HOME", QFile::encodeName(home.filePath(QStringLiteral("file"))));
        QVERIFY(!vantrel::app::EnterDocumentsFolder());
        QCOMPARE(QDir::currentPath(), work.Path());
    }

    void prepareLaunchNamesTheFileFromTheStartFolder() {
        TempWorkDir work;
        const vantrel::app::LaunchPlan plan =
            vantrel::app::PrepareLaunch({QStringLiteral("vantrel"), QStringLiteral("routes/route.txt")});
        QVERIFY(!plan.exitStatus.has_value());
        // The relative name is joined to the folder the program was started in, so it would still
        // be right after a change of working folder. No such file is created here, so its
        // existence is not checked at this stage.
        QCOMPARE(plan.inputsFile, QDir(work.Path()).filePath(QStringLiteral("routes/route.txt")));
        // The build folder's program stays in the folder it was started in.
        QCOMPARE(QDir::currentPath(), work.Path());
        // With no file given the result stays empty and must not become the path of the start
        // folder, which joining an empty name would give.
        QCOMPARE(vantrel::app::PrepareLaunch({QStringLiteral("vantrel")}).inputsFile, QString());
    }

    void prepareLaunchEndsOnAUsageError() {
        const vantrel::app::LaunchPlan plan =
            vantrel::app::PrepareLaunch({QStringLiteral("vantrel"), QStringLiteral("a"), QStringLiteral("b")});
        // Comparing with a filled optional also rejects a plan without any exit status. The value
        // 2 is the status the child processes return for usage errors above.
        QCOMPARE(plan.exitStatus, std::optional<int>(2));
    }

    void fileOnTheCommandLineReplacesTheLastTable() {
        TempWorkDir work;
        WriteText(work.File(QStringLiteral("inputs.txt")), "T0;100;1;-1;0;10;0;0;0;-1;0\r\n");
        ScriptedDialogs dialogs;
        auto form = MakeWindow(dialogs, work.File(QStringLiteral("vantrel.ini")));
        // The window has already loaded the one row of "inputs.txt" here. The 14 rows counted
        // after opening the example therefore show a replacement; adding to the table would give
        // 15.
        QCOMPARE(RowCount(Table(form.get())), 1);
        vantrel::app::OpenInputsFile(*form, kExampleRoute);
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(RowCount(Table(form.get())), 14);
        QCOMPARE(RowTexts(Table(form.get()), 13).first(), QStringLiteral("T13"));
        // The route's rows are then the table "inputs.txt" keeps, once the
        // user says so: the window never showed the "inputs.txt" it replaces.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The answer is queued before closing, because the question is asked during close(). Yes
        // writes the table, and the 14 line ends counted below match its 14 rows.
        dialogs.threeWay = {vantrel::app::Answer::Yes};
        QVERIFY(form->close());
        QCOMPARE(dialogs.Texts(QStringLiteral("question3")).size(), 1);
        QCOMPARE(ReadText(work.File(QStringLiteral("inputs.txt"))).count(QStringLiteral("\r\n")), 14);
    }

    void fileThatCannotBeReadIsReportedAndTheTableStartsEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.txt" << "No such file or directory";
        QTest::newRow("in a missing folder") << "nowhere/route.txt" << "No such file or directory";
        QTest::newRow("a folder") << "folder" << "Is a directory";
    }
    void fileThatCannotBeReadIsReportedAndTheTableStartsEmpty() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TempWorkDir work;
        QVERIFY(QDir(work.Path()).mkdir(QStringLiteral("folder")));
        WriteText(work.File(QStringLiteral("inputs.txt")), "T0;100;1;-1;0;10;0;0;0;-1;0\r\n");
        ScriptedDialogs dialogs;
        auto form = MakeWindow(dialogs, work.File(QStringLiteral("vantrel.ini")));
        QCOMPARE(RowCount(Table(form.get())), 1);
        const QString path = work.File(name);
        vantrel::app::OpenInputsFile(*form, path);
        // Comparing the whole list demands exactly one error, with the full path and the system's
        // reason in it.
        QCOMPARE(dialogs.Errors(), QStringList{QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason)});
        // The row loaded from "inputs.txt" must be gone: leaving it would show old data as if it
        // came from the file that was asked for.
        QCOMPARE(RowCount(Table(form.get())), 0);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->isVisible());
    }

    // A new window (no place kept) opens at a size that shows the plot
    // readably, centred; the original 770 x 414 stays reachable.
    void newWindowOpensAtAReadableSize() {
        TempWorkDir work;
        ScriptedDialogs dialogs;
        vantrel::app::TForm2Options options;
        options.Dialogs = &dialogs;
        options.SettingsPath = work.File(QStringLiteral("vantrel.ini"));
        const vantrel::app::TForm2 form(options);
        const QSize size = form.size();
        QCOMPARE(size, vantrel::app::NewWindowSize());
        // The test display is 1280 x 1024.
        QVERIFY2(size.width() >= 1100 && size.height() >= 780, qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(QRect(form.pos(), size)));
        // One pixel of difference is allowed, since integer centres of an odd and an even width
        // cannot always meet.
        QVERIFY(qAbs(QRect(form.pos(), size).center().x() - screen.center().x()) <= 1);

        options.NewWindowSize = QSize(vantrel::app::TForm2::kClientWidth, vantrel::app::TForm2::kClientHeight);
        const vantrel::app::TForm2 original(options);
        QCOMPARE(original.size(), QSize(770, 414));
    }

    // Closing keeps the window's size and place in "[Window]"; the next
    // window opens there, unless the place lies off every screen.
    void sizeAndPlaceAreKept_data() {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the screen") << QPoint(40, 50) << true;
        QTest::newRow("off every screen") << QPoint(-5000, 50) << false;
    }
    void sizeAndPlaceAreKept() {
        QFETCH(QPoint, place);
        QFETCH(bool, kept);
        TempWorkDir work;
        const QString ini = work.File(QStringLiteral("vantrel.ini"));
        ScriptedDialogs dialogs;
        {
            auto form = MakeWindow(dialogs, ini);
            form->resize(900, 600);
            form->move(place);
            QVERIFY(form->close());
        }
        const QString text = ReadText(ini);
        // The place is written as it is, even "Left=-5000". The check against the screens happens
        // when the next window opens, not when this one closes.
        for (const QString& line : {QStringLiteral("[Window]\r\n"), QStringLiteral("Left=%1\r\n").arg(place.x()),
                                    QStringLiteral("Top=%1\r\n").arg(place.y()), QStringLiteral("Width=900\r\n"),
                                    QStringLiteral("Height=600\r\n"), QStringLiteral("Maximized=0\r\n")})
            QVERIFY2(text.contains(line), qPrintable(text));
        // Also a window of another new size opens as the settings say.
        vantrel::app::TForm2Options options;
        options.Dialogs = &dialogs;
        options.SettingsPath = ini;
        auto again = std::make_unique<vantrel::app::TForm2>(options);
        QCOMPARE(again->size(), QSize(900, 600));
        if (kept) {
            QCOMPARE(again->pos(), place);
        } else {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY(screen.contains(QRect(again->pos(), again->size())));
        }
        // Unchanged, it writes nothing at close; moved onto the screen, it
        // keeps the place it had.
        const QPoint shown = again->pos();
        QVERIFY(again->close());
        if (kept) QCOMPARE(ReadText(ini), text);
        else QVERIFY(ReadText(ini).contains(QStringLiteral("Left=%1\r\n").arg(shown.x())));
        QVERIFY(dialogs.shown.empty());
    }

    // A window closed maximized opens maximized, and keeps the size it had
    // before it was maximized.
    void maximizedWindowIsKeptWithItsNormalSize() {
        TempWorkDir work;
        const QString ini = work.File(QStringLiteral("vantrel.ini"));
        WriteText(ini, "[Window]\r\nLeft=30\r\nTop=40\r\nWidth=900\r\nHeight=600\r\nMaximized=1\r\n");
        ScriptedDialogs dialogs;
        {
            auto form = MakeWindow(dialogs, ini);
            QVERIFY(form->isMaximized());
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QVERIFY(form->isMaximized());
            QVERIFY(form->close());
        }
        const QString text = ReadText(ini);
        // The width and height must stay at 900 x 600: storing the maximized size would leave the
        // window no normal size to return to.
        for (const char* line : {"Width=900\r\n", "Height=600\r\n", "Maximized=1\r\n"})
            QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
        // Shown normal again and closed: no longer maximized.
        auto again = MakeWindow(dialogs, ini);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        again->showNormal();
        // The window system may carry out the change of state later, so this retries while events
        // are handled instead of checking once.
        QTRY_VERIFY(!again->isMaximized());
        QVERIFY(again->close());
        QVERIFY2(ReadText(ini).contains(QStringLiteral("Maximized=0\r\n")), qPrintable(ReadText(ini)));
        QVERIFY(dialogs.shown.empty());
    }

    // A settings file over the limit is not read: the window says why,
    // starts with the default options and closes without replacing it.
    void settingsFileOverTheLimitIsReportedAndKept() {
        TempWorkDir work;
        const QString ini = work.File(QStringLiteral("vantrel.ini"));
        QByteArray big("[Generic]\r\nTitle=big\r\n");
        // The filler alone is as long as the limit, so the 22 bytes of the two lines before it
        // push the file over. The title comes first, so reading only the beginning of the file
        // would show "big" in the edit field checked below.
        big.append(QByteArray(static_cast<qsizetype>(vantrel::IniFile::kMaxFileBytes), ';'));
        WriteText(ini, big);
        ScriptedDialogs dialogs;
        auto form = MakeWindow(dialogs, ini);
        const QStringList errors = dialogs.Errors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(ini) && errors.first().contains(QStringLiteral("4 MiB")),
                 qPrintable(errors.first()));
        QCOMPARE(Edit(form.get(), "EditTitle")->text(), QString());
        dialogs.answers = {true};  // "Close without saving?"
        QVERIFY(form->close());
        QCOMPARE(dialogs.Texts(QStringLiteral("question")), QStringList{QStringLiteral("Close without saving?")});
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole content is compared, so even a rewrite that changed a single byte would be
        // noticed.
        QVERIFY(file.readAll() == big);
    }

    void windowIconIsTheProgramsIcon() {
        const QIcon icon = vantrel::app::WindowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY2(sizes.contains(QSize(48, 48)) && sizes.contains(QSize(256, 256)),
                 "the rendered PNGs are missing from the program's resources");
        // The icon's dark blue ground, not an empty picture.
        const QImage image = icon.pixmap(QSize(48, 48)).toImage();
        // The point is in the middle of the width and near the top edge. Full opacity rules out a
        // transparent picture, and blue exceeding red by more than 30 rules out grey, black and
        // white.
        const QColor ground = image.pixelColor(24, 6);
        QCOMPARE(ground.alpha(), 255);
        QVERIFY2(ground.blue() > ground.red() + 30, qPrintable(ground.name()));
        ScriptedDialogs dialogs;
        TempWorkDir work;
        auto form = MakeWindow(dialogs, work.File(QStringLiteral("vantrel.ini")));
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(256, 256)));
    }
};

// Supplies main(), which creates the application object before any test runs. The include after it
// is needed because the class with Q_OBJECT is defined in a source file, so its generated code has
// to be compiled in here.
QTEST_MAIN(LaunchTest)
#include "tst_launch.moc"
