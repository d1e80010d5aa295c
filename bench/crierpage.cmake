# reminder page benchmarks
