#pragma once

#include <QString>

class QLineEdit;

namespace quiral {

class MessageBoxes;

// A plate is blank, or 7 characters with at most 4 letters and at most 4 digits.
bool PlacaValida(const QString& texto);
// The plate check of an entry box: tells the operator and returns the focus to the box.
bool ValidaPlacaCampo(QLineEdit& caixa, MessageBoxes& caixas);
// Lower case that also covers the accented capitals (codes 192 to 221).
QString Minusculas(const QString& texto);
// Lays the text into the mask's digit positions ("9", "#"), copying the other mask characters.
QString FormataMascara(const QString& mascara, const QString& texto);

} // namespace quiral
