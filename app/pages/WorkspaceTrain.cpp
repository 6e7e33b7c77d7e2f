/*
 * Rebuilds the train whenever the vehicles change, dropping the old train and error first, so a
 * rejected set leaves a null train and the reason.
 */
#include "app/pages/WorkspaceTrain.h"

namespace vantrel::app {

void WorkspaceTrain::SetStock(std::optional<dynamics::RollingStock> stock) {
    stock_ = std::move(stock);
    train_.reset();
    error_.clear();
    if (!stock_) return;
    try {
        train_ = std::make_shared<const dynamics::Train>(dynamics::MakeTrain(*stock_));
    } catch (const dynamics::RollingStockError& e) {
        error_ = e.what();
    }
}

}  // namespace vantrel::app
