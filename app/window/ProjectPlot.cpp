// Vantrel: the program body.  Answers --version and --help, shows the splash
// window, creates the main window (which loads the settings and the last
// table), opens the inputs file named on the command line and runs the
// event loop until the main window closes.

#include <QApplication>
#include <QIcon>

#include "app/widgets/Dialogs.h"
#include "app/widgets/GLSceneViewer.h"
#include "app/widgets/Pictures.h"
#include "app/window/Launch.h"
#include "app/window/Startup.h"

int main(int argc, char* argv[]) {
    // Before the application exists: these need no display.
    if (const std::optional<int> status = vantrel::app::AnswerBeforeWindow(argc, argv)) return *status;

    vantrel::app::KeepFrameMemory();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(vantrel::app::ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
    QApplication::setWindowIcon(vantrel::app::WindowIcon());

    const vantrel::app::LaunchPlan launch = vantrel::app::PrepareLaunch(QCoreApplication::arguments());
    if (launch.exitStatus) return *launch.exitStatus;

    const std::unique_ptr<vantrel::app::TForm2> form2 = vantrel::app::StartProgram();
    if (!launch.inputsFile.isEmpty()) vantrel::app::OpenInputsFile(*form2, launch.inputsFile);
    return QApplication::exec();
}
