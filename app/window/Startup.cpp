#include "app/window/Startup.h"

#include <QPointer>

#include "app/window/UnitSplashscreen.h"

namespace vantrel::app {

std::unique_ptr<TForm2> StartProgram(const TForm2Options& options) {
    // The splash deletes itself (its timer, or a message box shown while it
    // is up), possibly while a box of the main window's creation is open.
    QPointer<TfrmSplashScreen> splash = new TfrmSplashScreen();
    splash->ShowSplash();

    auto form2 = std::make_unique<TForm2>(options);
    form2->show();
    if (splash && splash->isVisible()) splash->raise();
    return form2;
}

}  // namespace vantrel::app
