/*
 * Repaints a research-item node for a state chosen by the task actions. It writes the node's image
 * and status texts in place, then tells the tree the node changed.
 */
#include "queue/tasks/EstadoPesquisa.h"

#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/RegUsuario.h"

namespace quiral {

void AtuIconesPesq(ArvoreSolicitacoes& arvore, NoArvore& no, int estado, const TRegUsuario& usuario) {
    TDadosPesq* pesq = no.pesq();
    if (!pesq)
        return;
    switch (estado) {
    case estadoPesquisa::livre:
        no.dados.imageIndex = imagem::pesquisaLivre;
        pesq->dsStPesq = "Não Iniciada";
        pesq->dsNomeAcesso = "Livre";
        break;
    case estadoPesquisa::minha:
        no.dados.imageIndex = imagem::pesquisaMinha;
        pesq->dsStPesq = "Reservada";
        // Only minha sets stPesq and the holder's code and name. livre resets the holder text but
        // leaves cdOpAtual and stPesq as they were.
        pesq->stPesq = 1;
        pesq->dsNomeAcesso = usuario.nome;
        pesq->cdOpAtual = usuario.codigo;
        break;
    case estadoPesquisa::aprovada:
        no.dados.imageIndex = imagem::pesquisaAprovada;
        pesq->dsStPesq = "Aprovada";
        break;
    case estadoPesquisa::naoIndicada:
        no.dados.imageIndex = imagem::pesquisaNaoIndicada;
        pesq->dsStPesq = "Não indicada";
        break;
    case estadoPesquisa::deOutro:
        no.dados.imageIndex = imagem::pesquisaOutro;
        pesq->dsStPesq = "Reservada para outro usuário";
        break;
    default:
        // An unknown state returns before alterado, so the node is neither changed nor redrawn.
        return;
    }
    arvore.alterado(no);
}

} // namespace quiral
