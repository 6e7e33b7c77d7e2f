/*
 * Runs a handler and turns an exception into an error box and a false result.
 */
#include "app/pages/PageBinder.h"

#include <exception>
#include <new>

#include "app/widgets/Dialogs.h"
#include "app/widgets/QtText.h"

namespace vantrel::app {

bool HandlerGuard::Run(const std::function<void()>& body) const {
    // std::bad_alloc derives from std::exception, so it must be caught first.
    try {
        body();
        return true;
    } catch (const std::bad_alloc&) {
        dialogs_.ShowError(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        dialogs_.ShowError(ToQ(e.what()));
    } catch (...) {
        dialogs_.ShowError(QStringLiteral("Unexpected error"));
    }
    return false;
}

}  // namespace vantrel::app
