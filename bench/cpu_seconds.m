## seconds = cpu_seconds (run): the CPU time the function handle run takes,
## for the benchmarks that compare kelvaro's modules with Octave's own.
function seconds = cpu_seconds (run)
  start = cputime ();
  run ();
  seconds = cputime () - start;
endfunction
