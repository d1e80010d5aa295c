# crier benchmarks
