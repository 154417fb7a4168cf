#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace quiral {

// Named labels of the information panels.
QLabel* criaRotulo(const QString& nome, const QString& texto, QWidget* pai);
void pintaRotulo(QLabel& rotulo, const QColor& cor);
void negritaRotulo(QLabel& rotulo);
// Bold, in the colour given: the warnings of the panels.
QLabel* criaAviso(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai);

} // namespace quiral
