#pragma once

#include <QColor>
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace quiral {

// Small builders for named controls, so every control gets its object name where it is made.
QPushButton* criaBotao(const QString& nome, const QString& texto, QWidget* pai);
QPushButton* criaBotaoPlano(const QString& nome, const QString& texto, const QString& hint, QWidget* pai);
QLabel* criaTitulo(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai);
QLabel* criaRotulo(const QString& nome, const QString& texto, QWidget* pai);
void pintaRotulo(QLabel& rotulo, const QColor& cor);
void negritaRotulo(QLabel& rotulo);
// Bold, in the colour given.
QLabel* criaAviso(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai);
QPlainTextEdit* criaTextoSomenteLeitura(const QString& nome, QWidget* pai);
// The buttons of a window's foot, at its right.
QHBoxLayout* criaLinhaBotoes(std::initializer_list<QWidget*> botoes);

} // namespace quiral
