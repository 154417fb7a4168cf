#include "queue/tasks/LinhaTarefa.h"

#include "db/Query.h"
#include "queue/tree/FormatosPainel.h"

#include <iterator>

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

int campoInteiro(const db::Query& tarefas, const char* coluna) {
    return static_cast<int>(tarefas.field(coluna).asInteger());
}

QString campoTexto(const db::Query& tarefas, const char* coluna) {
    return tarefas.field(coluna).asString();
}

} // namespace

QString textoTipoTarefa(int tipo) {
    return tipoDaTarefa(tipo).texto;
}

LinhaTarefa linhaTarefa(const db::Query& tarefas) {
    LinhaTarefa linha;
    TDadosTarefa& dados = linha.dados;
    dados.cdTarefa = campoInteiro(tarefas, "cdTarefa");
    dados.cdPesq = campoInteiro(tarefas, "cdPesq");
    dados.TpPesq = campoInteiro(tarefas, "tppesq");
    dados.cdSolPesq = campoInteiro(tarefas, "cdsolpesq");
    const TipoDeTarefa tipo = tipoDaTarefa(dados.TpPesq);
    const bool temDono = campoInteiro(tarefas, "CdPropVeic") != 0;
    QString& caption = linha.textos[colPesquisa];
    if (tipo.alvo == AlvoTarefa::Veiculo) {
        caption = campoTexto(tarefas, "NrPlaca");
        dados.cdAlvo = campoInteiro(tarefas, "CdVeic");
    } else if (tipo.alvo == AlvoTarefa::DonoOuPessoa && temDono) {
        caption = campoTexto(tarefas, "DsPropVeic") + " [" + campoTexto(tarefas, "nrPlaca") + "]";
        dados.cdAlvo = campoInteiro(tarefas, "CdPropVeic");
    } else {
        caption = campoTexto(tarefas, "DsPFJ");
        dados.cdAlvo = campoInteiro(tarefas, "CdPFJ");
    }
    linha.textos[colSolicitacao] = formataCodigoSolicitacao(tarefas.field("cdsolpesq").asInteger());
    linha.textos[colDataSolicitacao] = formataDataHora(tarefas.field("dhsolpesq").asDateTime());
    linha.textos[colTipoPesquisa] = tipo.texto;
    linha.textos[colTransportadora] = campoTexto(tarefas, "dsNomeTransp");
    linha.textos[colFaixaHorario] = campoTexto(tarefas, "dsFaixaHora");
    linha.imagem = tipo.imagem;
    return linha;
}

} // namespace quiral
