#pragma once

#include <QStringList>

class QGroupBox;
class QWidget;

namespace quiral {

// A titled group of radio buttons read and set by index (the first option is 0); the buttons
// are named after the group followed by their index.
QGroupBox* criaGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& opcoes, int indice,
                           QWidget* pai);
// -1 when no option is chosen.
int indiceOpcao(const QGroupBox& grupo);
void defineIndiceOpcao(QGroupBox& grupo, int indice);

} // namespace quiral
