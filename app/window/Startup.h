#pragma once
// The program body's start-up: the splash window first, then the main
// window, which loads the settings and the last table.

#include <memory>

#include "app/window/UnitPlot.h"

namespace vantrel::app {

// Shows the splash window, creates and shows the main window and returns
// it; the caller then runs the event loop.  A message box that the main
// window's creation shows closes the splash window first (see
// TfrmSplashScreen), and nothing here touches the splash window once it is
// gone, however long the box stays open.
std::unique_ptr<TForm2> StartProgram(const TForm2Options& options = TForm2Options());

}  // namespace vantrel::app
