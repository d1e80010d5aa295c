# notebook benchmarks
