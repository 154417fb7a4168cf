#pragma once

#include <functional>

class QTableView;

namespace quiral {

// Content wider than this, in characters of the grid's font, is cut: free text (observations)
// would otherwise make a grid scroll sideways for one long line.
inline constexpr int kCaracteresMaximosConteudo = 60;

// Widens each column of the grid to its title and to the texts of its first rows (a sample of at
// most `amostra` rows), each measured in its own font with the room the style leaves around it.
// `caracteres` gives a section a width in characters of the grid's font (0 for none): a floor and
// a hint, never a cut. Hidden sections and sections the header sizes itself are left alone; the
// last section may still stretch to the grid's edge.
void ajustaLargurasColunas(QTableView& grade, const std::function<int(int secao)>& caracteres = {},
                           int amostra = 100);

// The room a cell of the grid leaves around its text: the style's margins and the grid line.
int margemCelula(const QTableView& grade);

} // namespace quiral
