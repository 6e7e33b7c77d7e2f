#pragma once
// The train the window works on (the "Train" page): its vehicles, the train
// they make, the file they came from and whether "Start" computes with it.
// Plain data and no Qt.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dynamics/PathFile.h"
#include "dynamics/RollingStock.h"
#include "dynamics/Train.h"

namespace vantrel::app {

class WorkspaceTrain {
public:
    // The vehicles on the page; none before a train is loaded.
    const std::optional<dynamics::RollingStock>& Stock() const { return stock_; }
    // The train the vehicles make; null when there are none or they make
    // none (Error() says why).
    const std::shared_ptr<const dynamics::Train>& Train() const { return train_; }
    const std::string& Error() const { return error_; }
    // New vehicles (or none), and the train they make.
    void SetStock(std::optional<dynamics::RollingStock> stock);

    // The rolling-stock file last loaded or saved ("" for none).
    std::string File;
    // "Compute with this train": Start runs the dynamics mode with Train().
    bool Use = false;
    // The running path last loaded ("Load inputs" of a path file) and the
    // TableFingerprint of the table it made: a run of that table lists the
    // path's points of interest (another table, or that one edited, does
    // not, as the tool lists them only with --path).
    std::optional<dynamics::RunningPath> Path;
    std::uint64_t PathTable = 0;

private:
    std::optional<dynamics::RollingStock> stock_;
    std::shared_ptr<const dynamics::Train> train_;
    std::string error_;
};

}  // namespace vantrel::app
