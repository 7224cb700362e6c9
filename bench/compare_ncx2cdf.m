## octave-cli bench/compare_ncx2cdf.m MODULE_DIR
## Times kelvaro_ncx2cdf (from MODULE_DIR) against the statistics package's
## ncx2cdf on W1 (x and delta uniform in [0.1, 500], df 3.5), lower and
## upper tail: CPU time a sample, medians of 3 interleaved rounds (ncx2cdf
## on 200 samples, kelvaro_ncx2cdf on 20000, the first 200 the same), and
## how far ncx2cdf's tails lie from kelvaro_ncx2cdf's.

args = argv ();
## cpu_seconds.m sits beside this script.
addpath (args{1}, fileparts (mfilename ("fullpath")));
warning ("off", "Octave:shadowed-function");
pkg load statistics

rand ("seed", 1);
count = 20000;
theirs_count = 200;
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
  rounds = 3;
  times = zeros (rounds, 2);
  for round = 1:rounds
    times(round, :) = [cpu_seconds(ours), cpu_seconds(theirs)];
  endfor
  per_sample = median (times) ./ [count theirs_count] * 1e6;
  mine = ours ();
  reference = theirs ();
  mine = mine(1:theirs_count);
  relative = abs (reference - mine) ./ mine;
  printf ("  %s tail: kelvaro_ncx2cdf %8.2f us/sample, ncx2cdf %10.1f us/sample: %.0f times faster (target: at least 100)\n",
          name, per_sample(1), per_sample(2), per_sample(2) / per_sample(1));
  printf ("    ncx2cdf off by more than 1e-14 relative on %d of %d (0 on %d where kelvaro_ncx2cdf is not)\n",
          sum (relative > 1e-14), theirs_count, sum (reference == 0 & mine > 0));
endfor
