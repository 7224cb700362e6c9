## octave-cli bench/compare_ncx2inv.m MODULE_DIR
## Times kelvaro_ncx2inv (from MODULE_DIR) against the statistics package's
## ncx2inv with p uniform in (0, 1), df 3.5 and delta uniform in
## [0.1, 500]: CPU time a sample, medians of 3 interleaved rounds (ncx2inv
## on 200 samples, kelvaro_ncx2inv on 20000, the first 200 the same), and
## how far ncx2inv's quantiles lie from kelvaro_ncx2inv's.

args = argv ();
## The helpers (prepare_comparison.m, medians_of_rounds.m) sit beside it.
addpath (args{1}, fileparts (mfilename ("fullpath")));
prepare_comparison ();
count = 20000;
theirs_count = 200;
p = rand (count, 1);
delta = 0.1 + 499.9 * rand (count, 1);
df = 3.5;
ours = @() kelvaro_ncx2inv (p, df, delta);
theirs = @() ncx2inv (p(1:theirs_count), df, delta(1:theirs_count));

rounds = 3;
per_sample = medians_of_rounds ({ours, theirs}, rounds) ./ ...
             [count theirs_count] * 1e6;

x = ours ();
reference = theirs ();
relative = abs (reference - x(1:theirs_count)) ./ x(1:theirs_count);
printf ("Octave %s, statistics %s, p uniform in (0, 1), df 3.5, delta in [0.1, 500] (medians of %d):\n",
        OCTAVE_VERSION, pkg ("describe", "statistics"){1}.version, rounds);
printf ("  kelvaro_ncx2inv %10.1f us/sample\n", per_sample(1));
printf ("  ncx2inv         %10.1f us/sample\n", per_sample(2));
printf ("  kelvaro_ncx2inv is %.0f times faster (target: at least 100)\n",
        per_sample(2) / per_sample(1));
printf ("  ncx2inv off by more than 1e-14 relative on %d of %d, at most %.2g\n",
        sum (relative > 1e-14), theirs_count, max (relative));
