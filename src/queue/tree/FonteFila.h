#pragma once

#include "queue/tree/LinhasFila.h"

#include <QVariant>
#include <span>
#include <vector>

namespace quiral {

// A row of the band list statement.
struct LinhaFaixa {
    int flOrderBy = 0;
    int tipo = 0;
    QVariant codigo;
    QString caption;
};

// Where a queue load reads its requests and items from.
class FonteFila {
public:
    virtual ~FonteFila() = default;

    // Called once at the start of a load, with the filter's condition text.
    virtual void prepara(const QString& condicao) = 0;
    // The bands of the open requests, whatever the condition, in the band statement's order.
    virtual std::vector<LinhaFaixa> faixas() = 0;
    // Whether the band has open requests under the condition.
    virtual bool temSolicitacoes(const LinhaFaixa& faixa) = 0;
    // The band's requests of one family (people, or vehicles without a person), in queue order;
    // valid until the next call.
    virtual const std::vector<TDadosSolic>& solicitacoes(const LinhaFaixa& faixa, bool pessoas) = 0;
    // The request's items by kind; valid until the next call.
    virtual std::span<const LinhaPesquisa> pesquisas(int cdSolPesq) = 0;
};

} // namespace quiral
