/*
 * Helpers that create named QLabel objects and change their colour or weight. Each copies the
 * label's palette or font, edits one property and sets it back.
 */
#include "RotulosPainel.h"

#include <QLabel>

namespace quiral {

QLabel* criaRotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    return rotulo;
}

// Copying the label's own palette keeps every other role. Only WindowText, the role QLabel draws
// its text with, changes.
void pintaRotulo(QLabel& rotulo, const QColor& cor) {
    QPalette paleta = rotulo.palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo.setPalette(paleta);
}

void negritaRotulo(QLabel& rotulo) {
    QFont fonte = rotulo.font();
    fonte.setBold(true);
    rotulo.setFont(fonte);
}

QLabel* criaAviso(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai) {
    QLabel* aviso = criaRotulo(nome, texto, pai);
    negritaRotulo(*aviso);
    pintaRotulo(*aviso, cor);
    return aviso;
}

} // namespace quiral
