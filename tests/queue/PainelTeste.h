/*
 * Fixture for the information-panel tests, built on the demo database. controle looks a control up
 * by name, first among the panel's children and then in the target summary, so tests can read
 * either one without knowing which one owns it. The node builders add each node to
 * ArvoreSolicitacoes with its data record and an image. pedidoPessoa, pedidoVeiculo and itemDe
 * supply the records, and the codes they produce are the ones the tests check.
 */
#pragma once

#include "BancoPesquisas.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/ImagensArvore.h"
#include "queue/tree/PainelInformacoes.h"
#include "queue/tree/ResumoAlvo.h"
#include "support/Filhos.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QStackedWidget>

namespace quiral::test {

// The information panel with its target summary on the demo database, and a small request tree
// built by hand: a band, its groups, requests and items.
class PainelTeste : public BancoPesquisas {
protected:
    // Links the summary to the panel before any test runs, so that showing a request also fills
    // the summary labels.
    PainelTeste() { painel.defineResumo(&resumo); }

    template <typename T = QLabel> T& controle(const char* nome) {
        T* doPainel = painel.findChild<T*>(nome);
        return doPainel ? *doPainel : filho<T>(resumo, nome);
    }
    QString texto(const char* nome) { return controle(nome).text(); }
    // Uses isHidden, not isVisible, because the panel is never shown in these tests, and isVisible
    // would be false for every control.
    bool visivel(const char* nome) { return !controle<QWidget>(nome).isHidden(); }
    QString pagina() { return controle<QStackedWidget>("nbInfoAd").currentWidget()->objectName(); }
    // Always passes true as the second argument, with operator 15 unless another is given.
    PainelInformacoes::EstadoPopup mostra(const NoArvore* no, int operador = 15) {
        return painel.mostra(no, true, operador);
    }

    NoArvore* faixa(const QString& legenda = "30 MINUTOS") {
        return arvore.adiciona(nullptr, legenda,
                               {TDadosSint{legenda, sintFaixa, {}, 22, 2}, imagem::faixa[2]});
    }
    NoArvore* grupo(NoArvore* pai, TipoSintetico tipo) {
        // Any type other than the three named here gets the caption "Detran".
        const QString nome = tipo == sintPessoas        ? "Pessoas"
                             : tipo == sintVeiculos     ? "Veículos"
                             : tipo == sintProprietario ? "Proprietário"
                                                        : "Detran";
        return arvore.adiciona(pai, nome,
                               {TDadosSint{nome, static_cast<quint8>(tipo), {}, 0, 0}, imagem::pessoas});
    }
    // The node caption is dsAlvo plus the suffix, and item pages under a vehicle request show that
    // caption as the plate.
    NoArvore* solicitacao(NoArvore* pai, const TDadosSolic& solic, const QString& sufixo = "") {
        return arvore.adiciona(pai, solic.dsAlvo + sufixo, {solic, imagem::solicitacaoStatus0});
    }
    NoArvore* item(NoArvore* pai, const TDadosPesq& pesq) {
        return arvore.adiciona(pai, pesq.dsTpPesq, {pesq, imagem::pesquisaLivre});
    }

    // Person 2001 of the demo, client 1001.
    static TDadosSolic pedidoPessoa() {
        TDadosSolic s;
        s.cdAlvo = 2001;
        s.dsAlvo = "JOSÉ DA SILVA";
        // The blanks after the eleven digits let the tests check that formatting ignores the
        // padding of the stored field.
        s.nrCGCCPF = "12345678901    ";
        s.cdSolPesq = 5001;
        s.dsStSolPesq = "Não iniciada";
        s.dsPAS = "PAS MOTORISTA";
        s.CdCli = 1001;
        s.DsNomeCli = "TRANSPORTES ALFA";
        s.DhSolPesq = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        return s;
    }
    // A vehicle with its owner.
    static TDadosSolic pedidoVeiculo(int cdVeic = 3001, int cdPropVeic = 2037) {
        // Starts from the person request, so client, PAS and date stay the same. It then replaces
        // the target with a plate, clears the document and uses request 5027.
        TDadosSolic s = pedidoPessoa();
        s.cdAlvo = cdVeic;
        s.dsAlvo = "ABC1D23";
        s.nrCGCCPF = "";
        s.cdPropVeic = cdPropVeic;
        s.dsNomePropVeic = "JOÃO DONO";
        s.cdSolPesq = 5027;
        return s;
    }
    static TDadosPesq itemDe(const TDadosSolic& s, int tipo, const QString& textoTipo) {
        TDadosPesq p;
        p.cdAlvo = s.cdAlvo;
        p.dsAlvo = s.dsAlvo;
        // Item codes are request code * 10 + kind + 1. For example, request 5001 and kind 2 give
        // 50013.
        p.cdPesq = s.cdSolPesq * 10 + tipo + 1;
        p.cdSolPesq = s.cdSolPesq;
        p.dsPAS = s.dsPAS;
        p.TpPesq = tipo;
        p.dsTpPesq = textoTipo;
        p.dsStPesq = s.dsStSolPesq;
        p.CdCli = s.CdCli;
        p.DsNomeCli = s.DsNomeCli;
        p.DhSolPesq = s.DhSolPesq;
        p.nrCGCCPF = s.nrCGCCPF;
        p.vlQtMinRefPessoais = s.vlQtMinRefPessoais;
        return p;
    }

    // Members are built in declaration order, so imagens exists before arvore takes it, and resumo
    // exists before the constructor body hands it to painel.
    ImagensArvore imagens;
    ArvoreSolicitacoes arvore{imagens};
    ResumoAlvo resumo{*dm};
    PainelInformacoes painel{*dm, contexto.modal()};
};

} // namespace quiral::test
