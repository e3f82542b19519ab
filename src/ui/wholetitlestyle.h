#pragma once
#include <QProxyStyle>

namespace ui {

// A style that measures group-box titles by the width their text takes, not by the ink of its glyphs: a
// title that begins with a full-width bracket ("（木桌）原材料信息") is otherwise measured short of its
// advance and cut with "…".
class WholeTitleStyle : public QProxyStyle {
public:
    explicit WholeTitleStyle(QStyle* base = nullptr) : QProxyStyle(base) {}
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
};

}  // namespace ui
