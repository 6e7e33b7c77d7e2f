/*
 * Makes a train from the given stock; a RollingStockError leaves its text in error_ and no train,
 * other exceptions pass through.
 */
#include "session/SessionTrain.h"

namespace vantrel::session {

void SessionTrain::SetStock(std::optional<dynamics::RollingStock> stock) {
    stock_ = std::move(stock);
    // Dropped first, so a failure cannot leave the previous stock's train.
    train_.reset();
    error_.clear();
    if (!stock_) return;
    try {
        train_ = std::make_shared<const dynamics::Train>(dynamics::MakeTrain(*stock_));
    } catch (const dynamics::RollingStockError& e) {
        error_ = e.what();
    }
}

}  // namespace vantrel::session
