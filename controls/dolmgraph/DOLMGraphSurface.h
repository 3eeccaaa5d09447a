#pragma once

// The review graphs' surface on screen: the page drawn at the size of the
// view, the red outline of the current band as an overlay, and the scale
// bars and the tip lying on it. Mouse events go to the control in the
// page's twips.

#include "TwipsView.h"

namespace dolmgraph {

class ZRDDOLMGraph;

class DOLMGraphSurface : public TwipsView
{
public:
    explicit DOLMGraphSurface(ZRDDOLMGraph *owner);

    void setMark(bool visible, const QRectF &rect);

protected:
    void drawPaper(ImageSurface &paper) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ZRDDOLMGraph *m_owner;
    int m_markId = -1;
};

} // namespace dolmgraph
