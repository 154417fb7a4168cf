#pragma once

namespace quiral {

class ArvoreSolicitacoes;
struct NoArvore;
struct TRegUsuario;

// The states an item node can be put in by the task actions.
namespace estadoPesquisa {
constexpr int livre = 0;
constexpr int minha = 1;
constexpr int aprovada = 2;
constexpr int naoIndicada = 3;
constexpr int deOutro = 4;
} // namespace estadoPesquisa

// Shows a research-item node in a new state (image, status and holder texts) without a reload;
// any other node stays as it is.
void AtuIconesPesq(ArvoreSolicitacoes& arvore, NoArvore& no, int estado, const TRegUsuario& usuario);

} // namespace quiral
