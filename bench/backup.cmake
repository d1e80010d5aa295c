# backup benchmarks
