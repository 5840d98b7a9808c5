// The four-line clipboard summary, assembled from one scenario's figures. No
// Windows calls: the money arrives already in the user's currency format.
#pragma once

#include <cstddef>

#include "core/catalogue.h"
#include "core/scenario_engine.h"

// Smoker wording when `smoking` is nonzero. Span and life as "3 days + 04h05m06s",
// cigarettes floored to a whole number; every line ends in CR LF. The text
// is cut to fit `size`, always ended by a NUL. English unless `words` holds another
// language's catalogue; for a right-to-left language each line begins and ends with
// a right-to-left mark, so it reads from the right wherever it is pasted.
void composeReportText(char* output, std::size_t size, int smoking, const ScenarioFigures& figures,
                       const char* moneyText, const Catalogue& words = englishCatalogue,
                       bool rightToLeft = false);
