// Shared by the benchmark programs: the sentences their mixed texts are made of, and a reporter that
// prints, after the usual table, each peer's throughput as a ratio to ours on the same input.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace ZarvelBench {

// The sentences the layout, drawing and memo benchmarks are written from, as an application shows
// them: Persian with English names, numbers, dates, prices, versions and list indices. Each benchmark
// adds a last sentence of its own.
inline constexpr const char* SharedSentences[] = {
    "نسخه 3.2 برنامه Zarvel روز 1403/01/15 منتشر شد و کاربران می‌توانند آن "
    "را "
    "از "
    "www.zarvel.org "
    "دریافت "
    "کنند. ",
    "قیمت هر مجوز 1,250,000 تومان است؛ برای تیم‌های بیش از 10 نفر تخفیف "
    "20% "
    "در "
    "نظر "
    "گرفته "
    "شده. ",
    "The release notes list 42 fixes, among them the caret at direction boundaries and RTL selection. ",
    "۱. نصب بسته‌ها ۲. پیکربندی با CMake ۳. اجرای آزمون‌ها با ctest "
    "--preset "
    "test ",
    "لطفاً پیش از ارسال گزارش، فایل log.txt را پیوست کنید و شماره نسخه را بنویسید. ",
};

// SharedSentences, then Last.
inline std::vector<const char*> SentencesWith(const char* Last) {
    std::vector<const char*> sentences(std::begin(SharedSentences), std::end(SharedSentences));
    sentences.push_back(Last);
    return sentences;
}

// The bytes the process's allocations hold now, in MiB: what one object holds is the difference across
// its making, whatever the system has not taken back.
inline double AllocatedMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// Benchmarks are named "<input>/<implementation>"; the implementation named "Zarvel" is the base.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& run : Runs) {
            // With repetitions only the median counts; without, the single run.
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto it = run.counters.find("items_per_second");
            if (it == run.counters.end()) continue;
            const std::string name = run.run_name.function_name;
            const size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            FRates[name.substr(0, slash)][name.substr(slash + 1)] = it->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %-14s %16s %10s\n", "input", "implementation", "items/s", "ours/peer");
        for (const auto& [input, rates] : FRates) {
            const auto ours = rates.find("Zarvel");
            for (const auto& [implementation, rate] : rates)
                std::printf("%-28s %-14s %16.4g %10s\n", input.c_str(), implementation.c_str(), rate,
                            ours == rates.end() || implementation == "Zarvel"
                                ? "-"
                                : std::to_string(ours->second / rate).substr(0, 6).c_str());
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> FRates;
};

} // namespace ZarvelBench

#define ZARVEL_BENCHMARK_MAIN()                                                                              \
    int main(int argc, char** argv) {                                                                        \
        benchmark::Initialize(&argc, argv);                                                                  \
        ZarvelBench::TRatioReporter reporter;                                                                \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                                        \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
