/*
 * Colours the request tree's text. initStyleOption makes every item bold. For items of an
 * ArvoreSolicitacoes model that map to a node, it asks CorFonteNo for a colour, passing the
 * clock's server and workstation times, whether the filter is active, and the bands given to
 * setFaixasExpressas.
 */
#include "queue/tree/DelegadoArvore.h"

#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CoresArvore.h"
#include "queue/tree/RelogioPintura.h"

namespace quiral {

DelegadoArvore::DelegadoArvore(RelogioPintura& relogio, std::function<bool()> filtroAtivo, QObject* parent)
    : QStyledItemDelegate(parent), relogio_(relogio), filtroAtivo_(std::move(filtroAtivo)) {}

void DelegadoArvore::setFaixasExpressas(std::vector<FaixaExpressa> faixas) {
    faixas_ = std::move(faixas);
}

void DelegadoArvore::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->font.setBold(true);
    const auto* arvore = qobject_cast<const ArvoreSolicitacoes*>(index.model());
    // Items of any other model, or without a node, stay bold with the style's colours.
    const NoArvore* no = arvore ? arvore->no(index) : nullptr;
    if (!no)
        return;
    // Both times are read again on every call, so colours follow the clock without a reload.
    const ContextoCores contexto{.agoraServidor = relogio_.agoraServidor(),
                                 .agoraEstacao = relogio_.agoraEstacao(),
                                 .faixas = faixas_};
    const bool selecionado = option->state.testFlag(QStyle::State_Selected);
    // Text and HighlightedText both get the colour, so a selected row keeps it; when no colour
    // comes back, the palette is left as the style set it.
    if (const std::optional<QColor> cor = CorFonteNo(*no, filtroAtivo_(), selecionado, contexto)) {
        option->palette.setColor(QPalette::Text, *cor);
        option->palette.setColor(QPalette::HighlightedText, *cor);
    }
}

} // namespace quiral
