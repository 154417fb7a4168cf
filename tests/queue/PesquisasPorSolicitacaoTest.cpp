/*
 * Tests that PesquisasPorSolicitacao hands out each request's items sorted by kind, and that items
 * of the same kind keep the order they arrived in (70 before 72). The result is the same whether a
 * request's rows arrive together or are spread out, and a request with no rows gives an empty
 * range.
 */
#include "queue/tree/LinhasFila.h"

#include <gtest/gtest.h>

namespace quiral {

namespace {

// Request, item and kind of each item a request holds, in the order they are handed out.
std::vector<std::tuple<int, int, int>> itens(const PesquisasPorSolicitacao& porSolicitacao,
                                             std::initializer_list<int> solicitacoes) {
    std::vector<std::tuple<int, int, int>> vistos;
    for (int solicitacao : solicitacoes)
        for (const LinhaPesquisa& p : porSolicitacao.de(solicitacao))
            vistos.emplace_back(p.cdSolPesq, p.cdPesq, p.TpPesq);
    return vistos;
}

TEST(PesquisasPorSolicitacao, EachRequestsItemsByKindWhateverOrderTheyCameIn) {
    const std::vector<std::tuple<int, int, int>> esperados{
        {7, 71, 0}, {7, 70, 2}, {7, 72, 2}, {3, 31, 1}, {3, 30, 4}};
    // Each line holds request, item and kind, in the same order as the tuples expected above.
    const struct {
        const char* caso;
        std::vector<LinhaPesquisa> linhas;
    } casos[] = {
        {"grouped by request", {{7, 70, 2}, {7, 72, 2}, {7, 71, 0}, {3, 30, 4}, {3, 31, 1}}},
        {"a request met again further on", {{7, 70, 2}, {3, 30, 4}, {7, 72, 2}, {3, 31, 1}, {7, 71, 0}}},
    };
    for (const auto& caso : casos) {
        const PesquisasPorSolicitacao porSolicitacao(caso.linhas);
        EXPECT_EQ(esperados, itens(porSolicitacao, {7, 3})) << caso.caso;
        // Request 5 never appears in the rows, so its range is empty.
        EXPECT_TRUE(porSolicitacao.de(5).empty()) << caso.caso;
    }
}

} // namespace

} // namespace quiral
