#pragma once
// The "Help" page's content: the line about the program, its hint, and the
// picture of what the program draws.

namespace vantrel::app {

class HelpPage;

class HelpPresenter {
public:
    explicit HelpPresenter(HelpPage& page);
};

}  // namespace vantrel::app
