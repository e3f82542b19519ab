#pragma once
#include <QString>

class QLineEdit;

// The number typed in a quantity, limit or threshold field; an empty field becomes "0". False, with a
// message naming `caption` and the focus back in the field, when the text is no number (two points, say),
// negative or too large; the caller then writes nothing.
bool ReadTypedNumber(QLineEdit* field, const QString& caption, double* out);
