## prepare_comparison (): loads the statistics package whose functions the
## benchmarks compare kelvaro's modules with, and seeds rand so that every
## run draws the same samples.
function prepare_comparison ()
  ## The package replaces a few core functions on purpose; say nothing of it.
  warning ("off", "Octave:shadowed-function");
  pkg load statistics
  rand ("seed", 1);
endfunction
