// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs our code and its floor alternately inside one benchmark body, each step
// in an order drawn from a seeded generator, and reports both times and their
// ratio as counters: every ratio is one of runs that really ran side by side,
// so a slow moment of a shared machine slows both halves alike. Google
// Benchmark's own interleaving shuffles whole runs with a seed it does not
// print; this one is reproducible from FOKUS_BENCH_SEED.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>

class PairedRun {
public:
    // The seed of the whole run: FOKUS_BENCH_SEED when set, else a fresh one,
    // printed and kept in the JSON context so that the run can be repeated.
    static std::uint64_t seed()
    {
        static const std::uint64_t value = [] {
            const char* given = std::getenv("FOKUS_BENCH_SEED");
            const std::uint64_t chosen = given ? std::strtoull(given, nullptr, 10) : std::random_device {}();
            std::fprintf(stderr, "FOKUS_BENCH_SEED=%llu\n", static_cast<unsigned long long>(chosen));
            benchmark::AddCustomContext("fokus_bench_seed", std::to_string(chosen));
            return chosen;
        }();
        return value;
    }

    // Each benchmark, and each repetition of it, draws its own order from the seed.
    // Fixed iteration counts keep the bodies' calls, and so the orders, the same from run to run.
    PairedRun(benchmark::State& state, std::string_view name)
        : state_(state)
        , order_(seed() ^ (std::hash<std::string_view> {}(name) + repetition(name)++))
    {
    }

    // One step: `ours` and `floor` once each, in a random order; the benchmark's
    // time for the step is the sum of both.
    template <typename Ours, typename Floor> void step(Ours&& ours, Floor&& floor)
    {
        Seconds oursTook;
        Seconds floorTook;
        if (order_() & 1) {
            oursTook = timed(ours);
            floorTook = timed(floor);
        } else {
            floorTook = timed(floor);
            oursTook = timed(ours);
        }
        ours_ += oursTook;
        floor_ += floorTook;
        state_.SetIterationTime((oursTook + floorTook).count());
    }

    // Per-item times of both halves and their ratio, over the whole run.
    void report(double itemsPerStep)
    {
        const double items = static_cast<double>(state_.iterations()) * itemsPerStep;
        if (items <= 0 || floor_.count() <= 0)
            return;
        state_.counters["ours_ns"] = ours_.count() * 1e9 / items;
        state_.counters["floor_ns"] = floor_.count() * 1e9 / items;
        state_.counters["ratio"] = ours_.count() / floor_.count();
    }

private:
    using Seconds = std::chrono::duration<double>;

    template <typename Work> static Seconds timed(Work& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::steady_clock::now() - start;
    }

    static std::uint64_t& repetition(std::string_view name)
    {
        static std::map<std::string, std::uint64_t, std::less<>> counts;
        return counts[std::string(name)];
    }

    benchmark::State& state_;
    std::mt19937_64 order_;
    Seconds ours_ {};
    Seconds floor_ {};
};
