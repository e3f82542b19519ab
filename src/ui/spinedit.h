#pragma once
#include <QSpinBox>
#include <limits>

namespace ui {

// A whole-number field with up and down arrows; unbounded unless the window sets a range.
class SpinEdit : public QSpinBox {
public:
    explicit SpinEdit(QWidget* parent = nullptr) : QSpinBox(parent) {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
};

}  // namespace ui
