// The ten figure texts of the main window, made from figures without a window.
#include <gtest/gtest.h>

#include <string>

#include "core/figure_texts.h"

namespace {

ScenarioFigures figures(double seconds, double life, double money, double cigarettes,
                        double smokingTime) {
    return ScenarioFigures{cigarettes, money, smokingTime, life, seconds};
}

struct TextsCase {
    ScenarioFigures running, day, shown;
    const char* expected[kFigureTextCount];
};

const TextsCase textsCases[] = {
    // 20 a day: the day's life carries the rate's rounding error and still reads 3h 40min.
    {figures(86400.0, 0, 0, 0, 0),
     figures(0, 13199.999999999998, 0, 0, 0),
     figures(0, 172799.9, 12.3456789, 12.9999, 59.99),
     {"1 day", "+ 00h00m00s", "3h 40min", "1 day", "+ 23h59m59s", "12.34", "(5678)", "12", "0 days",
      "+ 00h00m59s"}},
    // 100 a day; under a cent still floors to zero, with its four digits.
    {figures(273906.0, 0, 0, 0, 0),
     figures(0, 66000.0, 0, 0, 0),
     figures(0, 0.0, 0.00999999, 0.0, 172800.0),
     {"3 days", "+ 04h05m06s", "18h 20min", "0 days", "+ 00h00m00s", "0.00", "(9999)", "0",
      "2 days", "+ 00h00m00s"}},
    // Negative spans and sums (a start in the future, a year end passed): every part
    // with its sign (printf's width counts the sign), money and cigarettes floored
    // toward minus infinity.
    {figures(-90061.5, 0, 0, 0, 0),
     figures(0, 6600.0, 0, 0, 0),
     figures(0, -273906.0, -1.234567, -12.3, -59.99),
     {"-1 days", "+ -1h-1m-1s", "1h 50min", "-3 days", "+ -4h-5m-6s", "-1.24", "(5433)", "-13",
      "0 days", "+ 00h00m-59s"}},
};

TEST(FigureTexts, TheTenTextsOfTheFigures) {
    for (const TextsCase& c : textsCases) {
        FigureTexts texts;
        makeFigureTexts(texts, c.running, c.day, c.shown);
        for (int i = 0; i < kFigureTextCount; ++i)
            EXPECT_EQ(std::string(texts.text[i]), c.expected[i])
                << "text " << i << " of the case with running span " << c.running.seconds;
    }
}

} // namespace
