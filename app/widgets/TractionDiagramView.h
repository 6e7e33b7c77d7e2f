#pragma once
// The tractive effort diagram of the "Train" page, drawn with QPainter:
// F_max(v) and the running resistance on the level, the steepest climb and
// the steepest descent against speed (km/h, kN), each balancing speed marked
// where its resistance meets F_max.  The curves come from the core
// (dynamics/TractionDiagram.h).

#include <QWidget>

#include "dynamics/TractionDiagram.h"

namespace vantrel::app {

class TractionDiagramView : public QWidget {
    Q_OBJECT
public:
    explicit TractionDiagramView(QWidget* parent = nullptr);

    // The diagram to draw; an empty one (no speeds) draws the axes' frame
    // and a line saying there is no train.
    void SetDiagram(dynamics::TractionDiagram diagram);
    const dynamics::TractionDiagram& Diagram() const { return diagram_; }

    QSize sizeHint() const override { return {520, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    dynamics::TractionDiagram diagram_;
};

// "Level", "Climb 12.5 ‰", "Descent -8 ‰": how the diagram names a curve.
QString ResistanceCurveName(const dynamics::ResistanceCurve& curve);

}  // namespace vantrel::app
