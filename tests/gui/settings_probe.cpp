// A copy of the window that tells which settings file it read: it creates
// the main window as the program does (default settings path, the settings
// and "inputs.txt" loaded), prints the settings path and the title read from
// it on standard output, one per line, and ends.  tst_launch copies it into
// folders of its choosing.

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "app/widgets/Dialogs.h"
#include "app/window/UnitPlot.h"
#include "tests/gui/GuiTestSupport.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(vantrel::app::ApplicationTitle());
    guitest::ScriptedDialogs dialogs;
    vantrel::app::TForm2Options options;
    options.Dialogs = &dialogs;
    const vantrel::app::TForm2 form(options);
    const QLineEdit* title = form.findChild<QLineEdit*>(QStringLiteral("EditTitle"));
    std::printf("%s\n%s\n", form.SettingsPath().toLocal8Bit().constData(),
                title != nullptr ? title->text().toLocal8Bit().constData() : "<no title edit>");
    for (const QString& error : dialogs.Errors()) std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 0;
}
