#include "queue/tasks/JanelasPesquisa.h"

#include "support/ScriptedModalRunner.h"

#include <gtest/gtest.h>

namespace quiral::test {
namespace {

// A registration window that remembers what it was given.
class JanelaItem : public QDialog {
public:
    JanelaItem(int cdPesq, int tpPesq, std::vector<std::pair<int, int>>& abertas) {
        setObjectName("frmItem");
        abertas.emplace_back(cdPesq, tpPesq);
    }
};

TEST(JanelasPesquisa, EachKindOpensItsOwnWindowAndAnUnknownKindOpensNothing) {
    ScriptedModalRunner modal;
    JanelasPesquisa janelas(modal);
    std::vector<std::pair<int, int>> abertas;
    const auto fabrica = [&abertas](int cdPesq, int tpPesq, const AberturaItem&) -> std::unique_ptr<QDialog> {
        return std::make_unique<JanelaItem>(cdPesq, tpPesq, abertas);
    };
    // One window serves the vehicle registry and the owner, told apart by the kind.
    janelas.registra(3, fabrica);
    janelas.registra(4, fabrica);

    modal.expect("frmItem", [](QDialog&) { return QDialog::Accepted; });
    EXPECT_TRUE(janelas.abre(51, 3));
    modal.expect("frmItem", [](QDialog&) { return QDialog::Rejected; });
    EXPECT_FALSE(janelas.abre(52, 4));
    EXPECT_FALSE(janelas.abre(53, 6));
    EXPECT_FALSE(janelas.temJanela(6));
    EXPECT_EQ(abertas, (std::vector<std::pair<int, int>>{{51, 3}, {52, 4}}));
}

} // namespace
} // namespace quiral::test
