# startup benchmarks
