#include "queue/tasks/LinhaTarefa.h"

#include "db/Query.h"
#include "queue/tree/FormatosPainel.h"

#include <iterator>

// Column names are literals: the list reads them for every row.
using namespace Qt::Literals::StringLiterals;

namespace quiral {

namespace {

// Whom an item kind is about, which decides the row's caption and cdAlvo.
enum class AlvoTarefa { Pessoa, DonoOuPessoa, Veiculo };

struct TipoDeTarefa {
    AlvoTarefa alvo;
    const char* texto;
    int imagem;
};

const TipoDeTarefa tiposDeTarefa[] = {
    {AlvoTarefa::Pessoa, "Referências pessoais", 16},
    {AlvoTarefa::DonoOuPessoa, "Referências comerciais", 17},
    {AlvoTarefa::DonoOuPessoa, "Antecedentes", 18},
    {AlvoTarefa::Veiculo, "Licenciamento", 22},
    {AlvoTarefa::Veiculo, "Proprietário", 21},
    {AlvoTarefa::Pessoa, "CNH", 20},
    {AlvoTarefa::DonoOuPessoa, "Receita Federal", 17},
};

TipoDeTarefa tipoDaTarefa(int tipo) {
    if (tipo >= 0 && tipo < static_cast<int>(std::size(tiposDeTarefa)))
        return tiposDeTarefa[tipo];
    return {AlvoTarefa::Pessoa, "", -1};
}

int campoInteiro(const db::Query& tarefas, const QString& coluna) {
    return static_cast<int>(tarefas.field(coluna).asInteger());
}

QString campoTexto(const db::Query& tarefas, const QString& coluna) {
    return tarefas.field(coluna).asString();
}

} // namespace

QString textoTipoTarefa(int tipo) {
    return tipoDaTarefa(tipo).texto;
}

LinhaTarefa linhaTarefa(const db::Query& tarefas) {
    LinhaTarefa linha;
    TDadosTarefa& dados = linha.dados;
    dados.cdTarefa = campoInteiro(tarefas, u"cdTarefa"_s);
    dados.cdPesq = campoInteiro(tarefas, u"cdPesq"_s);
    dados.TpPesq = campoInteiro(tarefas, u"tppesq"_s);
    dados.cdSolPesq = campoInteiro(tarefas, u"cdsolpesq"_s);
    const TipoDeTarefa tipo = tipoDaTarefa(dados.TpPesq);
    const bool temDono = campoInteiro(tarefas, u"CdPropVeic"_s) != 0;
    QString& caption = linha.textos[colPesquisa];
    if (tipo.alvo == AlvoTarefa::Veiculo) {
        caption = campoTexto(tarefas, u"NrPlaca"_s);
        dados.cdAlvo = campoInteiro(tarefas, u"CdVeic"_s);
    } else if (tipo.alvo == AlvoTarefa::DonoOuPessoa && temDono) {
        caption = campoTexto(tarefas, u"DsPropVeic"_s) + " [" + campoTexto(tarefas, u"nrPlaca"_s) + "]";
        dados.cdAlvo = campoInteiro(tarefas, u"CdPropVeic"_s);
    } else {
        caption = campoTexto(tarefas, u"DsPFJ"_s);
        dados.cdAlvo = campoInteiro(tarefas, u"CdPFJ"_s);
    }
    linha.textos[colSolicitacao] = formataCodigoSolicitacao(tarefas.field(u"cdsolpesq"_s).asInteger());
    linha.textos[colDataSolicitacao] = formataDataHora(tarefas.field(u"dhsolpesq"_s).asDateTime());
    linha.textos[colTipoPesquisa] = tipo.texto;
    linha.textos[colTransportadora] = campoTexto(tarefas, u"dsNomeTransp"_s);
    linha.textos[colFaixaHorario] = campoTexto(tarefas, u"dsFaixaHora"_s);
    linha.imagem = tipo.imagem;
    return linha;
}

} // namespace quiral
