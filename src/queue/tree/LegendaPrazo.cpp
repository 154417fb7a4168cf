#include "queue/tree/LegendaPrazo.h"

#include "queue/tree/CoresPrazo.h"
#include "widgets/Controles.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>

namespace quiral {

namespace {

// Object names and captions of the steps, in the order of the scale.
constexpr const char* nomesDegraus[] = {"lblLegendaNovo", "lblLegenda30", "lblLegenda01", "lblLegenda0130",
                                        "lblLegenda02"};
static_assert(std::size(nomesDegraus) == std::size(degrausPrazo));

QLabel* criaDegrau(size_t i, QWidget* pai) {
    return criaAviso(nomesDegraus[i], i == 0 ? QString("Novo") : QString(degrausPrazo[i].inicio),
                     degrausPrazo[i].cor, pai);
}

} // namespace

LegendaPrazo::LegendaPrazo(QWidget* parent) : QWidget(parent) {
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 2, 4, 2);
    coluna->addWidget(
        criaAviso("lblLegendaNormal", "Pesquisa Normal", palette().color(QPalette::WindowText), this));
    // Three steps a row, so the scale fits the narrow information column.
    auto* degraus = new QGridLayout;
    for (size_t i = 0; i < std::size(degrausPrazo); ++i)
        degraus->addWidget(criaDegrau(i, this), static_cast<int>(i / 3), static_cast<int>(i % 3));
    coluna->addLayout(degraus);
}

} // namespace quiral
