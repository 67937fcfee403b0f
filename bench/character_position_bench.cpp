// SPDX-License-Identifier: MIT
// Copyright 2026 the callcost authors

// Where the characters of a field stand, asked as a screen reader asks
// through the field's accessible interface, on fields from a thousand to a
// million digits: a question must cost the same whatever the length. The
// first question after the text changes measures the text once.

#include "ui/qt/tapplication.h"
#include "ui/qt/tedit.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Digits in turn, so that no run of one glyph is measured.
QString Digits(int count)
{
    QString digits(count, QLatin1Char('0'));
    for (int i = 0; i < count; ++i) {
        digits[i] = QLatin1Char(static_cast<char>('0' + (i * 7 + 3) % 10));
    }
    return digits;
}

// The field, shown, with `length` digits, and its text as assistive
// technology reads it.
struct Field {
    explicit Field(int length)
    {
        edit.setText(Digits(length));
        edit.show();
        text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    }

    TEdit edit;
    QAccessibleTextInterface* text = nullptr;
};

// The offsets asked for: a hundred over the second half of the text, where
// measuring up to the offset costs most.
int OffsetAsked(int length, std::int64_t question)
{
    return length / 2 + static_cast<int>(question % 100) * (length / 200);
}

void CharacterRect(benchmark::State& state)
{
    const auto length = static_cast<int>(state.range(0));
    Field field(length);
    field.text->characterRect(0);
    std::int64_t question = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.text->characterRect(OffsetAsked(length, question++)));
    }
}

// The text changes before each question, so that each is the first.
void FirstCharacterRect(benchmark::State& state)
{
    const auto length = static_cast<int>(state.range(0));
    Field field(length);
    const QString texts[] = {Digits(length), Digits(length).replace(0, 1, QLatin1Char('9'))};
    std::int64_t question = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.edit.setText(texts[question % 2]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(field.text->characterRect(OffsetAsked(length, question++)));
    }
}

void Lengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(CharacterRect)->Apply(Lengths);
BENCHMARK(FirstCharacterRect)->Apply(Lengths)->Iterations(20);

}  // namespace

// The window's own application object, on the offscreen platform unless
// another is named.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    application.Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
