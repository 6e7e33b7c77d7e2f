// Vantrel: the program body.  Shows the splash window, creates the main
// window (which loads the settings and the last table) and runs the event
// loop until the main window closes.

#include <QApplication>
#include <QIcon>

#include "app/widgets/Dialogs.h"
#include "app/widgets/Pictures.h"
#include "app/window/Startup.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(vantrel::app::ApplicationTitle());
    QApplication::setWindowIcon(QIcon(vantrel::app::DrawWindowIcon(32)));

    const std::unique_ptr<vantrel::app::TForm2> form2 = vantrel::app::StartProgram();
    return QApplication::exec();
}
