#pragma once
// What a page asks of the window: the calculation run ("Start" on the
// "Input table" page) and the section break's split of the table with its new
// run ("Break" on the "Graphic" page).  TForm2 keeps the run sequence.

#include <optional>

namespace vantrel::app {

class IRunActions {
public:
    // The six steps of "Start", in order.
    virtual void RunCalculation() = 0;
    // Splits row i at time t and runs the calculation again as Start does;
    // at exactly `distance` when the query was a typed distance
    // (interaction::TypedDistance).
    virtual void BreakSection(int i, long double t, std::optional<long double> distance) = 0;

protected:
    ~IRunActions() = default;
};

}  // namespace vantrel::app
