/*
 * Builds Qt controls with their object name already set, each builder layering on another: a flat
 * button adds a hint, a warning is a bold coloured label, and a title is a warning with a larger
 * font. The read-only builders keep text selectable. nomeiaPelosRotulos copies label texts onto
 * the controls the labels stand for, as accessible names.
 */
#include "Controles.h"

#include "CaixaData.h"
#include "Hint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    // defineHint splits the hint at its first '|' into the tooltip and the status tip.
    defineHint(*botao, hint);
    return botao;
}

QLabel* criaRotulo(const QString& nome, const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    // PlainText turns off Qt's guessing, which would otherwise render text that looks like rich
    // text.
    rotulo->setTextFormat(Qt::PlainText);
    return rotulo;
}

void pintaRotulo(QLabel& rotulo, const QColor& cor) {
    // Only this label changes, because a copy of its palette is edited and set back; WindowText is
    // the role a QLabel draws its text with.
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

QLabel* criaTitulo(const QString& nome, const QString& texto, const QColor& cor, QWidget* pai) {
    QLabel* titulo = criaAviso(nome, texto, cor, pai);
    QFont fonte = titulo->font();
    // The title grows from the label's own font, which is already bold: a 10pt font becomes 13pt.
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    titulo->setFont(fonte);
    return titulo;
}

QPlainTextEdit* criaTextoSomenteLeitura(const QString& nome, QWidget* pai) {
    auto* texto = new QPlainTextEdit(pai);
    texto->setObjectName(nome);
    texto->setReadOnly(true);
    // Keyboard selection is added to mouse selection so the operator can select and copy with the
    // keys as well.
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return texto;
}

QLineEdit* criaCaixaSomenteLeitura(const QString& nome, QWidget* pai) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setReadOnly(true);
    // ClickFocus leaves the box out of the Tab chain, but a click still focuses it so its text can
    // be selected.
    caixa->setFocusPolicy(Qt::ClickFocus);
    QPalette paleta = caixa->palette();
    // Painting the Base role in the Window colour makes the field blend into the window behind it.
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    caixa->setPalette(paleta);
    return caixa;
}

void nomeiaPelosRotulos(QWidget& raiz) {
    for (QLabel* rotulo : raiz.findChildren<QLabel*>()) {
        QWidget* controle = rotulo->buddy();
        // Labels with no buddy are skipped, and a name the control already has is never
        // overwritten.
        if (!controle || !controle->accessibleName().isEmpty())
            continue;
        // Every '&' is removed, which drops the mnemonic marker: "&Nome " becomes "Nome".
        const QString nome = QString(rotulo->text()).remove('&').trimmed();
        // A CaixaData is named through its own nomeia instead of setAccessibleName.
        if (auto* data = qobject_cast<CaixaData*>(controle))
            data->nomeia(nome);
        else
            controle->setAccessibleName(nome);
    }
}

QHBoxLayout* criaLinhaBotoes(std::initializer_list<QWidget*> botoes) {
    auto* linha = new QHBoxLayout;
    // The stretch comes first, so the buttons sit at the right end. The layout has no parent, so
    // the caller installs it.
    linha->addStretch();
    for (QWidget* botao : botoes)
        linha->addWidget(botao);
    return linha;
}

} // namespace quiral
