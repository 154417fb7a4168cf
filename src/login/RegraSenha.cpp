#include "TfrmSenha.h"

#include <algorithm>

namespace quiral {

namespace {

bool temAlgumDe(const QString& senha, const QString& conjunto) {
    return std::ranges::any_of(senha, [&](QChar c) { return conjunto.contains(c); });
}

} // namespace

// Only the unaccented letters count; any other character neither helps nor harms, but a blank.
bool ValidaSenha(const QString& senha) {
    static const QString letras = "abcdefghijklmnopqrstuvxwyzABCDEFGHIJKLMNOPQRSTUVXWYZ";
    static const QString digitos = "0123456789";
    static const QString especiais = "!@#$%&*()-=+[{}]?/;.,\\|";
    return senha.size() >= 6 && temAlgumDe(senha, letras) && temAlgumDe(senha, digitos) &&
           temAlgumDe(senha, especiais) && !senha.contains(' ');
}

} // namespace quiral
