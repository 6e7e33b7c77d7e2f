#pragma once
// The marker list of the plot.  Until the markers come it holds only the
// selection: none.

namespace vantrel::interaction {

class Tmarkers {
public:
    int Selected = -1;  // index of the selected marker, -1 for none
};

}  // namespace vantrel::interaction
