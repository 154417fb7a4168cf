/*
 * Prints message boxes by name in GoogleTest messages and answers them from a first-in-first-out
 * script. Each shown box is recorded before its answer is chosen.
 */
#include "ScriptedMessageBoxes.h"

#include <gtest/gtest.h>
#include <utility>

namespace quiral {

void PrintTo(Icone icone, std::ostream* out) {
    // The name is picked by the enum's integer value, so Icone's values must run from 0 to 4 in
    // this order.
    static constexpr const char* nomes[] = {"Nenhum", "Informacao", "Aviso", "Erro", "Pergunta"};
    *out << "Icone::" << nomes[static_cast<int>(icone)];
}

constexpr std::pair<Botao, const char*> nomesDosBotoes[] = {
    {Botao::Ok, "Ok"}, {Botao::Cancelar, "Cancelar"}, {Botao::Sim, "Sim"}, {Botao::Nao, "Nao"}};

void PrintTo(Botao botao, std::ostream* out) {
    for (const auto& [cada, nome] : nomesDosBotoes)
        if (cada == botao) {
            *out << "Botao::" << nome;
            return;
        }
    *out << (botao == Botao::Nenhum ? "Botao::Nenhum" : "Botao(?)");
}

void PrintTo(Botoes botoes, std::ostream* out) {
    const char* separador = "";
    *out << '{';
    // Set flags print in table order joined by " | ": Ok with Cancelar gives {Botao::Ok |
    // Botao::Cancelar}, and an empty set gives {}.
    for (const auto& [cada, nome] : nomesDosBotoes)
        if (botoes.testFlag(cada)) {
            *out << separador << "Botao::" << nome;
            separador = " | ";
        }
    *out << '}';
}

void PrintTo(const MessageBoxSpec& caixa, std::ostream* out) {
    *out << '{' << caixa.caption.toStdString() << ", " << caixa.text.toStdString() << ", ";
    PrintTo(caixa.icon, out);
    *out << ", ";
    PrintTo(caixa.buttons, out);
    *out << ", ";
    PrintTo(caixa.defaultButton, out);
    *out << '}';
}

} // namespace quiral

namespace quiral::test {

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " expected message box(es) did not appear";
}

Botao ScriptedMessageBoxes::show(const MessageBoxSpec& box) {
    shown_.push_back(box);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << box.caption.toStdString()
                      << "\": " << box.text.toStdString();
        // An unexpected box fails the test but still returns its default button, or Ok when it has
        // none, so the code under test can go on.
        return box.defaultButton != Botao::Nenhum ? box.defaultButton : Botao::Ok;
    }
    const Botao answer = answers_.front();
    answers_.pop_front();
    // A scripted answer that is not among the box's buttons is reported but still returned.
    EXPECT_TRUE(box.buttons.testFlag(answer))
        << "scripted answer is not a button of \"" << box.text.toStdString() << "\"";
    return answer;
}

} // namespace quiral::test
