#pragma once
// A pair of arrow buttons bound to an edit: the position (held to its range)
// is written into the edit as a whole number, and the edit's change event
// does the work.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vantrel::app {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetAssociate(QLineEdit* edit) { associate_ = edit; }
    QLineEdit* Associate() const { return associate_; }
    void SetRange(int minimum, int maximum);
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    int Increment() const { return 1; }
    int Position() const { return position_; }
    // Holds the value to the range and writes it into the edit.
    void SetPosition(int position);

    // The arrows: one step from the edit's whole number (or from the
    // position when the edit holds none).
    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

private:
    void Step(int delta);

    QLineEdit* associate_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 1;
    int max_ = 100;
    int position_ = 1;
};

}  // namespace vantrel::app
