#pragma once

#include "queue/filter/CriteriosFiltro.h"
#include "queue/tree/FonteFila.h"

#include <QString>
#include <memory>
#include <vector>

namespace quiral {

namespace db {
class Query;
}
class ArvoreSolicitacoes;
class TDmPesquisasNew;
struct NoArvore;

// Whether the load leaves a band out: a category not asked for, the band just created again, a
// band without code, or one missing from the band list.
bool pulaFaixa(const CriteriosFiltro& criterios, const LinhaFaixa& faixa, const LinhaFaixa* ultima,
               const QString& listaFaixas);

// Reports the load's progress; the window shows it and lets pending input through.
class ProgressoCarga {
public:
    virtual ~ProgressoCarga() = default;
    // Shows or hides the progress display, reset to the start.
    virtual void mostra(bool visivel) = 0;
    virtual void inicia(int maximo) = 0;
    virtual void avanca(const QString& texto) = 0;
};

// Builds the request tree from the band list and the queue's requests and items: one node per band
// that has requests, its "Pessoas"/"Veículos" groups, the requests and their items.
class CarregadorArvore {
public:
    // Reads the requests and items of the whole queue at once.
    CarregadorArvore(TDmPesquisasNew& dm, ArvoreSolicitacoes& arvore, ProgressoCarga& progresso,
                     int operador);
    // Reads them from the given source.
    CarregadorArvore(FonteFila& fonte, ArvoreSolicitacoes& arvore, ProgressoCarga& progresso, int operador);
    ~CarregadorArvore();

    // The families and categories of the criteria, under the filter's condition text. The band
    // list ("|code|…|", empty means all) is filled from the bands found when empty. Database errors
    // reach the caller.
    void carrega(const CriteriosFiltro& criterios, const QString& condicao, QString& listaFaixas);
    // A band about to run out (code 13) was loaded.
    bool temFaixaExpirando() const { return faixaExpirando_; }

private:
    void carregaFamilia(NoArvore& noFaixa, const LinhaFaixa& faixa, bool pessoas);
    NoArvore& grupo(NoArvore& noFaixa, const TDadosSolic& solic);
    NoArvore& adicionaSolicitacao(NoArvore& noFaixa, const TDadosSolic& solic);
    void carregaPesquisas(NoArvore& noSolic);
    NoArvore& paiDoItem(NoArvore& noSolic, int tipo);

    std::unique_ptr<FonteFila> propria_;
    FonteFila& fonte_;
    ArvoreSolicitacoes& arvore_;
    ProgressoCarga& progresso_;
    int operador_;
    bool faixaExpirando_ = false;
};

// The band list of the bands read: "|" + trimmed code per row, then "|".
QString listaDeFaixas(const std::vector<QString>& codigos);

// The statement counting a band's open requests under the filter's condition (qryCountPesqFaixa).
QString sqlContaFaixa(const QString& codigoFaixa, int tipo, const QString& condicao);

} // namespace quiral
