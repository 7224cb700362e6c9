## octave-cli bench/compare_ncx2cdf.m MODULE_DIR
## The statistics package's ncx2cdf against kelvaro_ncx2cdf (from
## MODULE_DIR) on W1, x and delta uniform in [0.1, 500] with df 3.5, in
## each tail: the CPU time a sample (medians of 3 interleaved rounds, 200
## samples for ncx2cdf and 20000 for kelvaro_ncx2cdf, which begin with
## the same 200), and where ncx2cdf's tails differ from kelvaro_ncx2cdf's.

args = argv ();
## The helpers (prepare_comparison.m, medians_of_rounds.m) sit beside it.
addpath (args{1}, fileparts (mfilename ("fullpath")));
prepare_comparison ();
[count, theirs_count] = deal (20000, 200);
x = 0.1 + 499.9 * rand (count, 1);
delta = 0.1 + 499.9 * rand (count, 1);
df = 3.5;
printf ("Octave %s, statistics %s, W1: x and delta in [0.1, 500], df 3.5 (medians of 3):\n",
        OCTAVE_VERSION, pkg ("describe", "statistics"){1}.version);
for tail = {{}, {"upper"}}
  options = tail{1};
  if (isempty (options))
    name = "lower";
  else
    name = "upper";
  endif
  ours = @() kelvaro_ncx2cdf (x, df, delta, options{:});
  theirs = @() ncx2cdf (x(1:theirs_count), df, delta(1:theirs_count), options{:});
  per_sample = medians_of_rounds ({ours, theirs}, 3) ./ ...
               [count theirs_count] * 1e6;
  mine = ours ();
  reference = theirs ();
  mine = mine(1:theirs_count);
  relative = abs (reference - mine) ./ mine;
  printf ("  %s tail: kelvaro_ncx2cdf %8.2f us/sample, ncx2cdf %10.1f us/sample: %.0f times faster (target: at least 100)\n",
          name, per_sample(1), per_sample(2), per_sample(2) / per_sample(1));
  printf ("    ncx2cdf off by more than 1e-14 relative on %d of %d (0 on %d where kelvaro_ncx2cdf is not)\n",
          sum (relative > 1e-14), theirs_count, sum (reference == 0 & mine > 0));
endfor
