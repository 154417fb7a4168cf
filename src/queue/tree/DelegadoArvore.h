#pragma once

#include "queue/tree/CoresPrazo.h"

#include <QStyledItemDelegate>
#include <functional>
#include <vector>

namespace quiral {

class RelogioPintura;

// Draws the request tree: every node in bold, bands, groups and requests in their deadline colour.
class DelegadoArvore : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegadoArvore(RelogioPintura& relogio, std::function<bool()> filtroAtivo, QObject* parent = nullptr);

    // The rows of FaixasPesquisa that colour express requests.
    void setFaixasExpressas(std::vector<FaixaExpressa> faixas);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    RelogioPintura& relogio_;
    std::function<bool()> filtroAtivo_;
    std::vector<FaixaExpressa> faixas_;
};

} // namespace quiral
