#include "Controles.h"

#include "Hint.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quiral {

QPushButton* criaBotao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    return botao;
}

QPushButton* criaBotaoPlano(const QString& nome, const QString& texto, const QString& hint, QWidget* pai) {
    QPushButton* botao = criaBotao(nome, texto, pai);
    botao->setFlat(true);
    defineHint(*botao, hint);
    return botao;
}

QLabel* criaTitulo(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai) {
    auto* titulo = new QLabel(texto, pai);
    titulo->setObjectName(nome);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
    QPalette paleta = titulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    titulo->setPalette(paleta);
    return titulo;
}

QPlainTextEdit* criaTextoSomenteLeitura(const QString& nome, QWidget* pai) {
    auto* texto = new QPlainTextEdit(pai);
    texto->setObjectName(nome);
    texto->setReadOnly(true);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return texto;
}

} // namespace quiral
