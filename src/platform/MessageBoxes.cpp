/*
 * Turns a box description into a modal Qt message box. One table maps the program's button values
 * to Qt's, and the box's icon is mapped to Qt's as well. The box is parented to the active window,
 * centred once shown, run modally, and the button pressed is mapped back. The table is read in
 * both directions, so a new button value needs a row there both to appear and to be reported.
 */
#include "MessageBoxes.h"

#include "CentralizaJanela.h"

#include <QMessageBox>
#include <array>
#include <utility>

namespace quiral {

namespace {

// Four rows; a button value with no row here is left off the box.
constexpr std::array<std::pair<Botao, QMessageBox::StandardButton>, 4> botoesDoQt{{
    {Botao::Ok, QMessageBox::Ok},
    {Botao::Cancelar, QMessageBox::Cancel},
    {Botao::Sim, QMessageBox::Yes},
    {Botao::Nao, QMessageBox::No},
}};

QMessageBox::StandardButton botaoDoQt(Botao botao) {
    for (const auto& [nosso, doQt] : botoesDoQt)
        if (nosso == botao)
            return doQt;
    // Nenhum has no row, so it gives Qt's NoButton.
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons botoesParaQt(Botoes botoes) {
    QMessageBox::StandardButtons resultado;
    for (const auto& [nosso, doQt] : botoesDoQt)
        if (botoes.testFlag(nosso))
            resultado |= doQt;
    return resultado;
}

Botao botaoDaResposta(int resposta) {
    for (const auto& [nosso, doQt] : botoesDoQt)
        if (doQt == resposta)
            return nosso;
    // Any reply that matches no row comes back as Nenhum.
    return Botao::Nenhum;
}

QMessageBox::Icon iconeDoQt(Icone icone) {
    switch (icone) {
    case Icone::Informacao:
        return QMessageBox::Information;
    case Icone::Aviso:
        return QMessageBox::Warning;
    case Icone::Erro:
        return QMessageBox::Critical;
    case Icone::Pergunta:
        return QMessageBox::Question;
    case Icone::Nenhum:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box takes its final size only as it is shown, so it is centred there.
class CaixaCentralizada : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* evento) override {
        QMessageBox::showEvent(evento);
        // After the base show, so that centring uses the box's final size.
        centralizaJanela(*this);
    }
};

} // namespace

Botao QtMessageBoxes::show(const MessageBoxSpec& box) {
    CaixaCentralizada dialog(iconeDoQt(box.icon), box.caption, box.text, botoesParaQt(box.buttons),
                             janelaAtiva());
    // The texts carry names and addresses read from the database: shown as they are.
    dialog.setTextFormat(Qt::PlainText);
    if (box.defaultButton != Botao::Nenhum)
        dialog.setDefaultButton(botaoDoQt(box.defaultButton));
    return botaoDaResposta(dialog.exec());
}

} // namespace quiral
