#pragma once

#include <QColor>
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace quiral {

// Small builders for named controls, so every control gets its object name where it is made.
QPushButton* criaBotao(const QString& nome, const QString& texto, QWidget* pai);
QPushButton* criaBotaoPlano(const QString& nome, const QString& texto, const QString& hint, QWidget* pai);
// Labels show their text as it is: a value read from the database that looks like markup ("<b>")
// is shown, not rendered.
QLabel* criaTitulo(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai);
QLabel* criaRotulo(const QString& nome, const QString& texto, QWidget* pai);
void pintaRotulo(QLabel& rotulo, const QColor& cor);
void negritaRotulo(QLabel& rotulo);
// Bold, in the colour given.
QLabel* criaAviso(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai);
QPlainTextEdit* criaTextoSomenteLeitura(const QString& nome, QWidget* pai);
// A box that only shows: it looks like the window behind it, and Tab passes it by.
QLineEdit* criaCaixaSomenteLeitura(const QString& nome, QWidget* pai);
// Gives every control under raiz that a label stands for the label's text as its accessible
// name, where it has none yet, so a screen reader says "Relacionamento" rather than the value.
void nomeiaPelosRotulos(QWidget& raiz);
// The buttons of a window's foot, at its right.
QHBoxLayout* criaLinhaBotoes(std::initializer_list<QWidget*> botoes);

} // namespace quiral
