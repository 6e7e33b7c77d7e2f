#pragma once
// What a page asks of the window: the section break's split of the table
// with its new run ("Break" on the "Graphic" page).  TForm2 keeps the run
// sequence; "Start" reaches it through the window's own handler.

#include <optional>

namespace vantrel::app {

class IRunActions {
public:
    // Splits row i at time t and runs the calculation again as Start does;
    // at exactly `distance` when the query was a typed distance
    // (interaction::TypedDistance).
    virtual void BreakSection(int i, long double t, std::optional<long double> distance) = 0;

protected:
    ~IRunActions() = default;
};

}  // namespace vantrel::app
